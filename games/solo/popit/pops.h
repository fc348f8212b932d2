#pragma once
// The designs and their bubbles: a bubble pops when a finger slides onto it, the design
// counts down and, once its last bubble has gone, turns over about its vertical axis and
// fills again. The controller shows one design at a time.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/physics.h"
#include "engine/pointer.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace games {

// One design: a shape covered with bubbles (its children).
class PopIt_Pop : public engine::Component {
  public:
    static constexpr float kRefillDelay = 0.5f;  // from the last pop to the turn
    static constexpr float kTurnSeconds = 1.0f;

    int IdPop = 0;
    int NumberPopButton = 0;     // its bubbles
    int MidNumberPopButton = 0;  // bubbles left
    bool IsFlip = true;          // the next turn goes to 180 degrees, else back to 0

    void Start() override;
    void OnDisable() override;

    // Full again, and the counter told.
    void ResetCount();
    bool IsRefilling() const { return refilling_; }

  private:
    void OnStartCountdown();
    void OnMinusScore(int idPop);
    void OnResetPop();
    engine::Routine Refill();
    void EndTurn();
    float Angle() const { return angle_; }
    void SetAngle(float degrees);

    bool refilling_ = false;
    float angle_ = 0;      // about the vertical axis
    float restAngle_ = 0;  // where the design stood before the turn
    engine::Tween turn_;
    engine::Subscriptions subs_;
};

// One bubble, with its 2D collider.
class PopIt_ButtonPop : public engine::Component {
  public:
    int IdPop = 0;  // its design's
    engine::AudioClip* SoundPop = nullptr;
    engine::Collider2D* Collider = nullptr;

    void Start() override;
    bool WantsPointer() const override { return true; }
    void OnPointerEnter(engine::PointerEventData&) override;

  private:
    void Show(bool colliderOn);
    void OnStartCountdown() { Show(false); }
    void OnNewGame() { Show(true); }
    void OnActiveButton() { Show(true); }
    void OnEnableCollider(bool on);
    engine::Subscriptions subs_;
};

// Shows the chosen design and hides the others. Made after the designs, so each of them
// and their bubbles have started (and listen) before it puts all but the first away.
class PopIt_GameController : public engine::Component {
  public:
    std::vector<PopIt_Pop*> ListPop;  // the first is shown at start

    void Start() override;
    // The design shown, or null.
    PopIt_Pop* Shown() const;

  private:
    void OnGetOnPop(int idPop);
    engine::Subscriptions subs_;
};

}  // namespace games
