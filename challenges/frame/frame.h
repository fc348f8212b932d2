#pragma once
// The challenge series frame: what both series' scenes (TickTock and Gromax) are made of,
// written once. Each series has its own thin, named copy of every piece (ticktock.h,
// gromax.h) that adds its events, its template path and its way on from a level.
//
// A copy of the frame is seven components: the series manager (a scene singleton holding
// the series' events), the level loader, the level label, the play button, the end-of-level
// popup, the in-game skip button and the tap source. The loader makes a fresh copy of a
// level's template over its own rectangle (the play area) and raises the hub's
// OnStartCountdown for it; the level plays and raises OnGameOver_SinglePlayer; the popup
// answers with next level, a retry after a rewarded video, or back to the menu. Nothing of
// a series is stored.
#include <string>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "framework/ads_manager.h"
#include "framework/game_config.h"

namespace challenges {

// Steps 2 to 4 of every load: the level now shown goes (at the end of the frame), a fresh
// copy of the template at `path` is made under `loader`, placed first among its children
// (drawn behind them), at scale 1 and with both corner offsets 0, so that a stretching
// template fills the loader's rectangle; `current` then holds it. A missing template is
// logged and gives null (the old level is gone all the same).
engine::RectTransform* PlaceLevel(engine::Transform* loader,
                                  engine::Ref<engine::RectTransform>& current,
                                  const std::string& path);

// The level label: "Level {0}".
class ChallengeLevelDisplayText : public engine::Component {
  public:
    engine::Text* LevelText = nullptr;
    void SetText(int level);
};

// The play button: a click raises the series' start event and does nothing else (the
// scene's menu leaves itself on the same click).
class ChallengePlayButton : public engine::Component {
  public:
    engine::Button* SelfButton = nullptr;
    void Start() override;

  protected:
    virtual void Play() = 0;
};

// The end-of-level popup. On a level's result it makes its buttons usable at once and,
// 0.5 s of game time later, shows itself: a win with the next-level button, a loss with
// try again and back to the menu; then the result's sound.
class ChallengeEndGame : public engine::Component {
  public:
    engine::GameObject* SelfPopup = nullptr;
    engine::AudioClip* WinSound = nullptr;
    engine::AudioClip* LoseSound = nullptr;
    engine::Button* TryAgainButton = nullptr;
    engine::Button* SkipButton = nullptr;  // back to the menu
    engine::Button* NextLevelButton = nullptr;
    engine::GameObject* WinEffect = nullptr;
    engine::GameObject* LoseEffect = nullptr;

    void Start() override;
    void OnGameOver(framework::SinglePlayerWinEnum result);
    engine::Routine ShowGameOver(framework::SinglePlayerWinEnum result);
    void PlaySound(bool isWin);
    void WatchAdsForTryAgain();
    void OnRewardCallback(framework::AdEvent adEvent);
    void BackToMainMenu();
    void OnInterCallback_BackMainMenu(framework::AdEvent adEvent);
    void NextLevel();
    void OnInterCallback_NextLevel(framework::AdEvent adEvent);

  protected:
    // TickTock asks for connectivity before going on; offline it opens the no-internet
    // popup and stays.
    virtual bool ChecksConnectivityForNextLevel() const { return false; }
    virtual void RaiseNextLevel() = 0;

  private:
    void SetButtonsUsable(bool usable);
    void HidePopup();
    void OnLevelStarting();
    engine::Subscriptions subs_;
};

// The in-game skip button: after a rewarded video (with game time stopped while it shows)
// the series goes on to its next level. Its tint tells whether a video is ready; it stays
// clickable either way, and without a video only its click sound plays.
class ChallengeSkipLevel : public engine::Component {
  public:
    engine::Button* SelfButton = nullptr;
    engine::Image* AdsAvailableNoti = nullptr;
    engine::Color DisableColor{1, 1, 1, 0.35f};
    bool IsRewardAvailable = false;

    void Start() override;
    void SetRewardAdState();
    void OnRewardAvailable() { SetRewardAdState(); }
    void WatchRewardForNextLevel();
    void OnRewardCallback(framework::AdEvent adEvent);
    void NextLevel() { RaiseNextLevel(); }

  protected:
    virtual std::string Placement() const = 0;
    virtual void RaiseNextLevel() = 0;

  private:
    engine::Subscriptions subs_;
};

// The tap source: a UI element over the play area, above the level, that turns the
// toolkit's pointer-down and pointer-up on it into world positions for the levels (a camera
// of half-height 5 centred on the origin). Pointers are not told apart: a second finger's
// down starts again, the first up stops all, and while touching the primary pointer's
// position is reported every frame. It does not look at the game state; levels ignore
// touches while they are not playing.
class ChallengeTapController : public engine::Component, public engine::PointerEventMask {
  public:
    float ScreenWidth = 0, ScreenHeight = 0;  // pixels
    bool IsTouching = false;
    engine::Vector2 CurrentTouchPos;  // world units
    engine::Vector2 IntialTouchPos;
    float CameraSize = 0;   // the main camera's orthographic half-height
    float CameraRatio = 0;  // world units per pixel; 0 until measured

    engine::Event<engine::Vector2> OnStartTouching;
    engine::Event<engine::Vector2> OnTouching;
    engine::Event<> OnStopTouching;

    void Start() override;
    void Update() override;
    bool WantsPointer() const override { return true; }
    unsigned PointerEvents() const override {
        return engine::PointerDownBit | engine::PointerUpBit;
    }
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    engine::Vector2 GetPositionFromMousePos(engine::Vector2 screen) const;

  private:
    engine::Routine Measure();
};

// Each series' tap source has its own `Instance`: set when one is made while no live one
// exists, never cleared (a destroyed one counts as absent).
template <class T>
class SeriesTapController : public ChallengeTapController {
  public:
    static T* Instance() { return instance_.Get(); }
    void Awake() override {
        if (!instance_) instance_ = static_cast<T*>(this);
    }

  private:
    static inline engine::Ref<T> instance_;
};

}  // namespace challenges
