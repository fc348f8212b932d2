#pragma once
// EvadeKame's characters, dodge buttons and bolts, all elements of the game's canvas.
//
// A character attacks on its own timer: 5 seconds after the countdown starts, then
// every AttackCooldown seconds, which shrinks by 0.1 each attack down to 1. Its slots
// to attack come from a bag of 0, 1 and 2, so every three attacks hit each slot once.
// A press on one of its side's dodge buttons moves it to that button's slot; each
// button then cools down on its own.
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

class EvadeKame_Button;

class EvadeKame_Player : public engine::Component {
  public:
    framework::SideEnum Side = framework::SideEnum::Red;
    engine::SpritePtr StandSprite, DeadSprite;
    engine::Image* BodyImage = nullptr;
    // Its own dodge buttons by slot, in the order they announced themselves.
    std::vector<std::pair<int, EvadeKame_Button*>> EvadeButtonDict;
    // The world positions of the opponent's buttons by slot: where its bolts aim.
    std::vector<std::pair<int, engine::Vector3>> TargetPosDict;
    bool IsAlive = true;
    int CurrentSLotPosIndex = 1;
    engine::Prefab BoltPrefab;  // builds an EvadeKame_Bolt
    engine::Transform* ShootBoltPos = nullptr;
    engine::Transform* BoltContainer = nullptr;
    bool IsGameStarted = false;
    float AttackTimer = 0;
    float AttackCooldown = 2;
    std::vector<int> RandomAttackSlotList{0, 1, 2};
    engine::Event<int> OnAttack;  // the slot attacked
    engine::AudioClip* EvadeSound = nullptr;
    engine::AudioClip* AttackSound = nullptr;
    EvadeKame_Player* Opponent = nullptr;

    static constexpr float kFirstAttackTimer = -3;
    static constexpr float kStartCooldown = 2;

    // The button of `slot` on this side, or null.
    EvadeKame_Button* ButtonOf(int slot) const;

    void SetEvadeButton(EvadeKame_Button* button, framework::SideEnum side, int slot);
    void OnSetOpponent(EvadeKame_Player* player, framework::SideEnum side);
    void OnStartCountdown();
    void Attack();
    void Evade(int slot);
    void OnGetHit(framework::SideEnum attackSide);
    void OnResetRound();

    void Start() override;
    void Update() override;

  private:
    engine::Routine Announce();
    void StandAt(int slot);
    void RewireBot();
    engine::Subscriptions subs_, buttonSubs_;
};

class EvadeKame_Button : public engine::Component {
  public:
    framework::SideEnum Side = framework::SideEnum::Red;
    float EvadeCooldown = 1;  // seconds before this button can be used again
    int SlotIndex = 0;
    games::EvadeKame_Player* EvadeKame_Player = nullptr;  // the character of its side
    bool IsGameStarted = false;
    engine::Image* CooldownLayer = nullptr;  // filled as the button gets ready
    engine::Event<int> OnEvade;              // the slot to move to
    float CooldownTimer = 0;                 // seconds of cooldown left

    void OnSetPlayer(games::EvadeKame_Player* player, framework::SideEnum side);
    void OnStartCountdown();
    // A press: acts when the match is armed, the button is ready and its character
    // stands elsewhere.
    void Press();
    void Evade();

    bool WantsPointer() const override { return true; }
    void OnPointerDown(engine::PointerEventData&) override { Press(); }
    void Start() override;
    void Update() override;

  private:
    engine::Routine Announce();
    engine::Subscriptions subs_;
};

class EvadeKame_Bolt : public engine::Component {
  public:
    framework::SideEnum Side = framework::SideEnum::Red;  // the attacking side
    engine::AudioClip* HitSound = nullptr;
    games::EvadeKame_Player* Opponent = nullptr;
    int TargetSlotIndex = 0;
    engine::Tween CurrentTween;  // its flight, while it flies

    // Flies to `targetPos` in a second; on landing it hits when the opponent stands in
    // `targetSlotIndex` then.
    void SetTarget(engine::Vector3 targetPos, int targetSlotIndex,
                   games::EvadeKame_Player* opponent);
    void CheckHitOpponent();
    // A hit anywhere ends every bolt's flight.
    void OnEndRound(framework::SideEnum);

    void Awake() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
