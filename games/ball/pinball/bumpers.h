#pragma once
// The pinball duel's three bumpers, shown in the middle of the table one after another,
// and the side walls fitted to the screen.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "games/common/side_walls.h"

namespace games {

// A bumper: the scene gives it a collider and a bouncy material. It grows in when it
// comes up, shrinks away when it goes, and squashes and springs back when hit.
class PinBall_Bumper : public engine::Component {
  public:
    engine::Vector2 ScaleVector{1.25f, 1.25f};  // its scale when hit
    float TimeScale = 0.3f;                     // seconds to grow or shrink

    // To (1, 1, 0) at constant speed from its current scale.
    void ScaleUp();
    // To zero scale at constant speed.
    void ScaleDown();
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
};

// One bumper up at a time: after SpawnTime the next one (1, 2, 3, then 1 again) comes
// up, after DestroyTime more it goes, and the next waits its turn; the cycle ends at its
// loop head once play is over.
class PinBall_SpawnBumper : public engine::Component {
  public:
    PinBall_Bumper* Bumper_1 = nullptr;
    PinBall_Bumper* Bumper_2 = nullptr;
    PinBall_Bumper* Bumper_3 = nullptr;
    float SpawnTime = 0, DestroyTime = 0;
    bool IsBumper_1 = true, IsBumper_2 = false, IsBumper_3 = false;  // which comes next
    bool IsStartGame = false;

    static constexpr float kHideAfterShrink = 0.1f;

    // SpawnTime from 2 to 4 seconds, then DestroyTime from 3 to 6.
    void RandomTime();
    // The bumper whose turn it is.
    PinBall_Bumper* Current() const;

    void Start() override;

  private:
    void OnStartGame(bool isStartGame);
    engine::Routine Cycle();
    void NextBumper();
    engine::Subscriptions subs_;
};

// The side walls are laid out for a 9:16 screen (both holders at x = 0) and pulled in
// on narrower ones: x = ∓(5 × Ratio − 2.8125) when Ratio < 0.56.
class PinBall_FitBorder : public FitBorder {
  public:
    PinBall_FitBorder() {
        Margin = -2.8125f;
        MovesBelowRatio = 0.56f;
    }
};

}  // namespace games
