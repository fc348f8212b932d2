#pragma once
// DuelNew's match: a free sword fight seen from above, in rounds. Each side starts with
// InitScore lives; every hit freezes both swordsmen and costs the side hit one life; half
// a second of real time later both stand at their starting places again, unless that was
// the last life, which ends the match. The swordsmen and their controls find each other
// through the manager's events, one frame after everything has started.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace games {

class DuelNew_Joystick;
class DuelNew_AttackButton;

class DuelNew_GameManager : public engine::LatestSingleton<DuelNew_GameManager> {
  public:
    int InitScore = 5;
    engine::Vector2Int CurrentScore;  // x: red lives, y: blue lives
    engine::Event<DuelNew_Joystick*, framework::SideEnum> OnInitJoystick;
    engine::Event<DuelNew_AttackButton*, framework::SideEnum> OnInitAttackButton;
    engine::Event<engine::Transform*, framework::SideEnum> OnInitPlayerTransform;
    engine::Event<framework::SideEnum> OnGetHit;  // the side that landed the hit
    engine::Event<> OnResetRound;
    bool IsGameOver = false;  // set with the match's only result

    // The hub's countdown: both sides' lives, on the score line.
    void OnStartCountdown();
    void SetPlayer(engine::Transform* playerTransform, framework::SideEnum side);
    void SetJoystick(DuelNew_Joystick* joystick, framework::SideEnum side);
    void SetAttackButton(DuelNew_AttackButton* attackButton, framework::SideEnum side);
    // A swing of `attackSide` landed.
    void OnHitOpponent(framework::SideEnum attackSide);

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
