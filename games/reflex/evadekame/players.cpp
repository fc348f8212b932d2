/*
 * Runs the characters, their dodge buttons and the bolts between them. A frame after starting,
 * characters and buttons announce themselves through the manager; a character keeps its own side's
 * buttons to move by and the other side's button positions to aim at. From the countdown on, its
 * timer fires pooled bolts, while a button press raises OnEvade to move it. A landing bolt
 * compares slot numbers, not positions, and reports a hit to the manager, whose OnGetHit stops
 * both characters and ends the flying bolts until OnResetRound revives the characters.
 */
#include "games/reflex/evadekame/players.h"

#include <algorithm>

#include "engine/random.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/reflex/evadekame/bot.h"
#include "games/reflex/evadekame/game_manager.h"

namespace games {

using framework::SideEnum;

namespace {
void Play(engine::AudioClip* clip) {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(clip);
}
}  // namespace

// ---- characters ----

void EvadeKame_Player::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &EvadeKame_Player::OnStartCountdown);
    if (auto* gm = EvadeKame_GameManager::Instance()) {
        subs_.Add(gm->OnInitEvadeButton, this, &EvadeKame_Player::SetEvadeButton);
        subs_.Add(gm->OnInitPlayer, this, &EvadeKame_Player::OnSetOpponent);
        subs_.Add(gm->OnGetHit, this, &EvadeKame_Player::OnGetHit);
        subs_.Add(gm->OnResetRound, this, &EvadeKame_Player::OnResetRound);
    }
    StartCoroutine(Announce());
}

engine::Routine EvadeKame_Player::Announce() {
    // Every button and character listens by now.
    co_await engine::NextFrame();
    if (auto* gm = EvadeKame_GameManager::Instance()) gm->OnInitPlayer.Raise(this, Side);
}

EvadeKame_Button* EvadeKame_Player::ButtonOf(int slot) const {
    for (const auto& [s, b] : EvadeButtonDict)
        if (s == slot) return b;
    return nullptr;
}

// A button of this side becomes a way to move, one of the other side a place to aim at. A repeat
// from this side is ignored, so OnEvade is not subscribed twice; a repeat from the other side
// refreshes the position.
void EvadeKame_Player::SetEvadeButton(EvadeKame_Button* button, SideEnum side, int slot) {
    if (!button) return;
    if (side == Side) {
        if (ButtonOf(slot)) return;  // announced once
        EvadeButtonDict.push_back({slot, button});
        buttonSubs_.Add(button->OnEvade, this, &EvadeKame_Player::Evade);
        RewireBot();
        return;
    }
    const engine::Vector3 at = button->transform()->Position();
    for (auto& [s, p] : TargetPosDict)
        if (s == slot) {
            p = at;
            return;
        }
    TargetPosDict.push_back({slot, at});
}

void EvadeKame_Player::OnSetOpponent(EvadeKame_Player* player, SideEnum side) {
    if (side == Side) return;
    Opponent = player;
    RewireBot();
}

void EvadeKame_Player::RewireBot() {
    // A tournament arms the match in the frame the announcements go out, before them.
    if (auto* bot = GetComponent<EvadeKame_Bot>()) bot->SetData(this, Opponent, EvadeButtonDict);
}

void EvadeKame_Player::OnStartCountdown() {
    IsGameStarted = true;
    // Starting at -3 with a cooldown of 2 makes the first attack wait 5 seconds.
    AttackTimer = kFirstAttackTimer;
    if (Side == SideEnum::Blue && !framework::GameConfig::IsPVPMode() &&
        !GetComponent<EvadeKame_Bot>()) {
        auto* bot = gameObject()->AddComponent<EvadeKame_Bot>();
        bot->SetData(this, Opponent, EvadeButtonDict);
    }
}

void EvadeKame_Player::Update() {
    if (!IsGameStarted || !IsAlive) return;
    AttackTimer += engine::Time::DeltaTime();
    if (AttackTimer >= AttackCooldown) {
        // Subtracting keeps the overshoot, so frame length does not slow the rhythm: at 2.01 with
        // a cooldown of 2, 0.01 carries over.
        AttackTimer -= AttackCooldown;
        Attack();
    }
}

void EvadeKame_Player::Attack() {
    // Shortened after the attack falls due, so the gap that follows the first one is already 1.9.
    // Float rounding leaves the last value a hair under 1, where the check stops it.
    if (AttackCooldown > 1) AttackCooldown -= 0.1f;
    auto* bolt = framework::PoolingSystem::Spawn<EvadeKame_Bolt>(BoltPrefab);
    if (!bolt) return;
    engine::Transform* t = bolt->transform();
    if (BoltContainer) t->SetParent(BoltContainer, false);
    t->SetLocalScale({1, 1, 1});
    if (ShootBoltPos) t->SetPosition(ShootBoltPos->Position());
    Play(AttackSound);
    if (RandomAttackSlotList.empty()) RandomAttackSlotList = {0, 1, 2};
    const int pick = engine::Random::Range(0, static_cast<int>(RandomAttackSlotList.size()));
    const int slot = RandomAttackSlotList[static_cast<size_t>(pick)];
    RandomAttackSlotList.erase(RandomAttackSlotList.begin() + pick);
    // Listeners hear the slot before the flight begins, and may move the opponent at once.
    OnAttack.Raise(slot);
    // With no known position for the slot the bolt stays where it is, yet can still hit, since
    // landing looks only at the slot number.
    engine::Vector3 target = t->Position();
    for (const auto& [s, p] : TargetPosDict)
        if (s == slot) target = p;
    bolt->SetTarget(target, slot, Opponent);
}

void EvadeKame_Player::Evade(int slot) {
    if (!IsAlive) return;
    Play(EvadeSound);
    StandAt(slot);
}

void EvadeKame_Player::StandAt(int slot) {
    CurrentSLotPosIndex = slot;
    if (EvadeKame_Button* b = ButtonOf(slot)) transform()->SetPosition(b->transform()->Position());
}

// Both sides stop whoever was hit; only the victim changes its picture.
void EvadeKame_Player::OnGetHit(SideEnum attackSide) {
    IsAlive = false;
    if (attackSide != Side && BodyImage) {
        BodyImage->SetSprite(DeadSprite);
        BodyImage->SetNativeSize();
    }
}

void EvadeKame_Player::OnResetRound() {
    IsAlive = true;
    // Zero, not the countdown's -3: the next attack comes after 2 seconds. The slot bag is not
    // refilled, so slots left over from the last round are drawn first.
    AttackTimer = 0;
    AttackCooldown = kStartCooldown;
    if (BodyImage) {
        BodyImage->SetSprite(StandSprite);
        BodyImage->SetNativeSize();
    }
    StandAt(1);
}

// ---- dodge buttons ----

void EvadeKame_Button::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &EvadeKame_Button::OnStartCountdown);
    if (auto* gm = EvadeKame_GameManager::Instance())
        subs_.Add(gm->OnInitPlayer, this, &EvadeKame_Button::OnSetPlayer);
    StartCoroutine(Announce());
}

engine::Routine EvadeKame_Button::Announce() {
    co_await engine::NextFrame();
    if (auto* gm = EvadeKame_GameManager::Instance())
        gm->OnInitEvadeButton.Raise(this, Side, SlotIndex);
}

void EvadeKame_Button::OnSetPlayer(games::EvadeKame_Player* player, SideEnum side) {
    if (side == Side) EvadeKame_Player = player;
}

void EvadeKame_Button::OnStartCountdown() {
    IsGameStarted = true;
}

void EvadeKame_Button::Press() {
    if (!IsGameStarted || CooldownTimer > 0) return;
    // Checked before the cooldown starts, so pressing the button the character already stands at
    // costs nothing.
    if (EvadeKame_Player && EvadeKame_Player->CurrentSLotPosIndex == SlotIndex) return;
    Evade();
}

void EvadeKame_Button::Evade() {
    // Spent even when the character is stopped after a hit and ignores the move.
    CooldownTimer = EvadeCooldown;
    OnEvade.Raise(SlotIndex);
}

void EvadeKame_Button::Update() {
    // Runs on below zero when idle; the clamp below then holds the fill at 1. With 0.25 of a 1
    // second cooldown left, the fill is 0.75.
    CooldownTimer -= engine::Time::DeltaTime();
    // Empty right after a press, full once the button is ready.
    if (CooldownLayer)
        CooldownLayer->FillAmount = 1 - std::max(CooldownTimer / EvadeCooldown, 0.0f);
}

// ---- bolts ----

void EvadeKame_Bolt::Awake() {
    // At once, not at its first Start: a bolt fired in the frame of a hit (the attacks
    // come every second at the end, as the bolts land) must end with the round too.
    if (auto* gm = EvadeKame_GameManager::Instance())
        subs_.Add(gm->OnGetHit, this, &EvadeKame_Bolt::OnEndRound);
}

void EvadeKame_Bolt::SetTarget(engine::Vector3 targetPos, int targetSlotIndex,
                               games::EvadeKame_Player* opponent) {
    TargetSlotIndex = targetSlotIndex;
    Opponent = opponent;
    CurrentTween = engine::Tween::Move(transform(), targetPos, EvadeKame_GameManager::BOLT_FLY_TIME)
                       .SetEase(engine::Ease::Linear)
                       .OnComplete([this] { CheckHitOpponent(); });
}

void EvadeKame_Bolt::CheckHitOpponent() {
    // Cleared before the hit is reported, because the report comes back to this same bolt through
    // OnEndRound, which would otherwise kill the tween whose completion is still running.
    CurrentTween = engine::Tween();
    // Only where the opponent stands as it lands counts.
    if (Opponent && TargetSlotIndex == Opponent->CurrentSLotPosIndex) {
        Play(HitSound);
        if (auto* gm = EvadeKame_GameManager::Instance()) gm->OnHitOpponent(Side);
    }
    framework::PoolingSystem::Despawn(gameObject());
}

void EvadeKame_Bolt::OnEndRound(SideEnum) {
    // Killing the flight keeps a second bolt due in the same frame from landing and costing
    // another life.
    CurrentTween.Kill();
    CurrentTween = engine::Tween();
    // The subscription dates from Awake and is not dropped on despawn, so a bolt resting in the
    // pool can be called too and must not be returned again.
    if (gameObject()->ActiveSelf()) framework::PoolingSystem::Despawn(gameObject());
}

}  // namespace games
