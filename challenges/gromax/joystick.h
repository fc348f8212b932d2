#pragma once
// The floating joystick of Gromax levels 3 to 5: the one shared joystick
// (games/common/joystick.h) in its floating kind, fed by the series' tap source instead of
// the touch regions. It shows where the finger lands, steers from there, hides on the lift,
// and its first touch starts its level (each level's copy says how) and steers at once. It
// never hears the level's end: the figures stop reading it by themselves.
#include "challenges/frame/gromax.h"
#include "engine/ui.h"
#include "games/common/joystick.h"

namespace challenges {

class GromaxFloatingJoystick : public games::FixedJoystick {
  public:
    // The names the levels' templates use for the picture, its rectangle and the knob.
    engine::GameObject*& JoyStick = JoyStickBG;
    engine::RectTransform*& JoyStickRect = JoyStickBGRect;
    engine::RectTransform*& JoyStickCenter = JoyStickConsole;
    engine::GameObject* IntroText = nullptr;  // the level's intro, hidden at the first touch
    bool StartGame = false;                   // the first touch has started the level

    GromaxFloatingJoystick() {
        Kind = games::JoystickKind::Floating;
        SnapFourWays = false;
        ResetOnGameOver = false;
        BindAt = games::JoystickBindTime::Manual;
        IsCanUseJoyStick = true;
    }

    void Start() override {
        Canvas = GetComponentInParent<engine::Canvas>();
        FixedJoystick::Start();
        ShowPictureNow(false);
        if (auto* tap = GromaxChallenge_TapController::Instance()) {
            tapSubs_.Add(tap->OnStartTouching, this, &GromaxFloatingJoystick::OnTapStart);
            tapSubs_.Add(tap->OnTouching, this, &GromaxFloatingJoystick::OnDrag);
            tapSubs_.Add(tap->OnStopTouching, this, &GromaxFloatingJoystick::OnStopTouchingScreen);
        }
    }

    void OnTapStart(engine::Vector2 at) {
        if (!StartGame) {
            StartGame = true;
            if (IntroText) IntroText->SetActive(false);
            StartLevel();
        }
        OnStartTouching(at);
    }

  protected:
    // The level's start on the first touch.
    virtual void StartLevel() {}

  private:
    void ShowPictureNow(bool on) {
        if (JoyStickBG) JoyStickBG->SetActive(on);
    }
    engine::Subscriptions tapSubs_;
};

}  // namespace challenges
