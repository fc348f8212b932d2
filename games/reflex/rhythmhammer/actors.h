#pragma once
// RhythmHammer's actors: each side has a hand that places nails and a hammer that
// strikes them, and shows the tool of its role in the turn. Red is always a player;
// blue is RhythmHammer_Bot, a player in a two-player match and the bot otherwise.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

class RhythmHammer_GameController;

class RhythmHammer_Player : public engine::Component {
  public:
    engine::GameObject* Hammer = nullptr;
    engine::GameObject* Hammer_mid = nullptr;
    engine::Transform* HammerTransform = nullptr;  // the head: the hit test's point
    engine::GameObject* Hand = nullptr;
    engine::GameObject* NailObject = nullptr;  // the nail held in the hand
    engine::GameObject* HitEff = nullptr;
    engine::Vector3 HandNailRotation, InitHandNailRotation;
    engine::Vector3 HammerHitRotation, InitHammerHitRotation;
    engine::Image* HammerImage = nullptr;
    engine::SpritePtr HammerUp, HammerDown;

    static constexpr float kPlayerSwing = 0.1f;
    static constexpr float kHitFlashSeconds = 0.08f;

    void Start() override;
    virtual void HammerHitOrSpawnNail(engine::Vector2 touchPosition);
    virtual void OnNewGame();
    void MoveHand(float duration);
    void MoveHammer(float duration);

  protected:
    // Red places while nails move up; blue places while they move down.
    virtual bool IsRed() const { return true; }
    bool PlacesNow() const;
    void OnStartTouching(engine::Vector2 p) { HammerHitOrSpawnNail(p); }
    engine::Subscriptions subs_;

  private:
    // The running swings' lengths, for their way back (kept here, so the completion
    // callbacks carry only the actor).
    float handSwing_ = kPlayerSwing;
    float hammerSwing_ = kPlayerSwing;
    engine::Routine HideHeldNail(float duration);
    engine::Routine FlashHit();
};

class RhythmHammer_Bot : public RhythmHammer_Player {
  public:
    bool IsCanControll = true;
    float Timer = 0;
    float RandomTime = 0;
    float TimerHandModeBot = 0.51f;
    float TimerHammerModeBot = 0.4f;
    RhythmHammer_GameController* Controller = nullptr;

    static constexpr float kBotSwing = 0.2f;
    static constexpr float kNearNail = 2.5f;  // world units

    void SetBotLevel();
    void ActionBot();
    void SetBot(RhythmHammer_GameController* controller) { Controller = controller; }

    void Start() override;
    void Update() override;
    void HammerHitOrSpawnNail(engine::Vector2 touchPosition) override;

  protected:
    bool IsRed() const override { return false; }
};

}  // namespace games
