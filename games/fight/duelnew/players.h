#pragma once
// DuelNew's swordsmen: each walks where its joystick points (over the whole screen, 0.3
// inside its edges), faces where it walks and swings its sword when its button or the
// bot asks. A swing lands when the other swordsman is within HitDistance and no more
// than AngleRange degrees off the way it faces; it is decided at the swing's start.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "engine/tween.h"
#include "framework/game_config.h"

namespace games {

class DuelNew_Joystick;
class DuelNew_AttackButton;

class DuelNew_Player : public engine::Component {
  public:
    framework::SideEnum Side = framework::SideEnum::Red;
    float MoveSpeed = 2;  // world units per second
    engine::SpritePtr StandSprite, StandSprite_Attack;
    std::vector<engine::SpritePtr> MoveSpriteList, MoveSpriteList_Attack;  // entries 0 and 1
    engine::SpritePtr DeadSprite;
    engine::SpriteRenderer* BodySpriteRenderer = nullptr;
    engine::Transform* SwordTransform = nullptr;  // shown only during a swing
    float MaxX = 0, MaxY = 0;                     // the walking bounds
    DuelNew_Joystick* Joystick = nullptr;
    DuelNew_AttackButton* AttackButton = nullptr;
    engine::Transform* Opponent = nullptr;
    engine::Vector2 FaceDirection;
    engine::Vector3 MoveDirection;
    bool IsMoving = false, IsAttacking = false;
    int MoveAnimIndex = 0;
    float AnimTimer = 0;
    float AnimStep = 0.12f;
    float HitDistance = 1;
    float AngleRange = 60;  // degrees either side of the facing
    float SqrHitDistance = 0;
    bool IsAlive = false;  // acts only while true
    engine::AudioClip* Attack_Hit = nullptr;
    engine::AudioClip* Attack_Miss = nullptr;

    void SetJoyStick(DuelNew_Joystick* joystick, framework::SideEnum side);
    void SetAttackButton(DuelNew_AttackButton* attackButton, framework::SideEnum side);
    void SetOpponent(engine::Transform* opponentTransform, framework::SideEnum side);
    void SetMoveState(engine::Vector2 moveDirection);
    void SetStandState();
    void SetAttack();
    // `opponentSide` landed a hit: both freeze, the one hit shows its dead picture.
    void OnGetHit(framework::SideEnum opponentSide);
    void OnResetRound();
    void PlayHitSound();
    void PlayMissSound();

    void Start() override;
    // The per-frame step: the walking pictures, then the walk.
    void Update() override;

  private:
    engine::Routine Begin();
    void ShowSprite(const engine::SpritePtr& sprite);
    engine::Tween swing_;
    engine::Subscriptions subs_, controls_;
};

}  // namespace games
