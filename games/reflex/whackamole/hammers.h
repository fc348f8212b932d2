#pragma once
// WhackAMole's hammers and their buttons. A side has one hammer per column; a swing
// sends it spinning along its column to YEndPos and back, and a mole it touches on the
// way while its column's mole is up scores for its side. A hammer swings on a press of
// its button or of the hammer itself (blue's only in a two-player match), and blue's
// also when the bot asks.
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/ui.h"

namespace games {

// What both sides' hammers share; WhackAMole_HammerRed and WhackAMole_HammerBlue set
// their side and their spin.
class WhackAMole_Hammer : public engine::Component {
  public:
    engine::GameObject* Hammer = nullptr;  // the hammer object (this one when unset)
    bool IsRedHammer = true;
    int IndexColumn = 0;
    engine::Vector2 OriginalPosition;     // its resting place, kept at start
    float YEndPos = 0;                    // the y its swing reaches
    engine::GameObject* Efect = nullptr;  // shown during a swing
    // The resting place is (r × XPositionHammer, YPositionHammer).
    float XPositionHammer = 0;
    float YPositionHammer = 0;
    engine::AudioClip* ClickAudio = nullptr;

    static constexpr float kSpinSeconds = 0.1f;  // one spin, played four times
    static constexpr int kSpins = 4;
    static constexpr float kOutSeconds = 0.5f;
    static constexpr float kBackSeconds = 0.3f;

    // The swing request of the manager's event for this side: swings when it names
    // this hammer's column.
    void OnHammerDown(bool isRedHammer, int indexColumn);
    // The spin out along the column and the way back.
    void Swing();

    bool WantsPointer() const override { return true; }
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Start() override;

  protected:
    // The spin's end angle, and the angle and time of the turn back.
    float SpinTo = -180;
    float BackTo = 0;
    float BackTurnSeconds = 1;

  private:
    engine::Subscriptions subs_;
};

class WhackAMole_HammerRed : public WhackAMole_Hammer {
  public:
    WhackAMole_HammerRed() {
        IsRedHammer = true;
        SpinTo = -180;
        BackTo = 0;
        BackTurnSeconds = 1;
    }
};

class WhackAMole_HammerBlue : public WhackAMole_Hammer {
  public:
    WhackAMole_HammerBlue() {
        IsRedHammer = false;
        SpinTo = -360;
        BackTo = 180;
        BackTurnSeconds = 0.5f;
    }
};

// An on-screen button for one hammer.
class WhackAMole_Button : public engine::Component {
  public:
    engine::Button* Button = nullptr;
    bool IsButtonRed = true;
    int ColumnIndex = 0;
    engine::AudioClip* ClickAudio = nullptr;

    // Red's always while the match is on; blue's only in a two-player match.
    void OnClick();

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

// A swing request of a side's player (a button or a press on a hammer): accepted while
// the match is on, blue's only in a two-player match; plays the click and raises the
// side's event.
void WhackAMole_RequestSwing(bool isRed, int column, engine::AudioClip* clickAudio);

}  // namespace games
