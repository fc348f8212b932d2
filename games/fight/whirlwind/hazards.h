#pragma once
// WhirlwindBattle's hazards and pickups. Every 8 seconds of live play a warning zone
// marks a horizontal lane with an arrow and 2 seconds later a fireball crosses the screen
// along it, from the side the arrow points away from; a fireball touching a runner is a
// hit. Every 10 seconds a heart or an axe item is placed where a countdown marker has
// stood; the runner that touches it takes it. Against the bot both spawners tell the bot
// where the next zone and the next item are.
#include <vector>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "games/fight/whirlwind/game_manager.h"

namespace games {

class WhirlwindBattle_FireBall;

class WhirlwindBattle_SpawnWarningZone : public engine::Component {
  public:
    engine::Prefab WarningZonePrefab;
    engine::Prefab FireBallPrefab;
    engine::SpritePtr LeftArrow, RightArrow;
    engine::AudioClip* WarningSound = nullptr;
    std::vector<WhirlwindBattle_FireBall*> ListFireBall;
    float Ratio = 0;
    float CoolDownSapawn = 0;
    bool IsNewTurn = false;

    static constexpr float kPeriod = 8;       // seconds of live play between warnings
    static constexpr float kWarningTime = 2;  // from the zone to its fireball

    void OnNewGame() { IsNewTurn = true; }
    void OnEndTurn() { IsNewTurn = false; }
    void OnNewTurnSpawnWarningZone() { IsNewTurn = true; }
    void OnRemoveFireBallFormList(WhirlwindBattle_FireBall* fireBall);

    void Start() override;
    void Update() override;

  private:
    engine::Routine SpawnWarningZone();
    engine::Subscriptions subs_;
};

class WhirlwindBattle_WarningZone : public engine::Component {
  public:
    float TimeDesSpawn = 1;
    engine::SpriteRenderer* ArrowDirSpriteRenderer = nullptr;

    void SetData(engine::SpritePtr arrow);
    void OnEnable() override;

  private:
    engine::Routine DesSpawnWarningZone();
};

class WhirlwindBattle_FireBall : public engine::Component {
  public:
    bool IsLeftDir = true;
    engine::GameObject* LeftFire = nullptr;
    engine::GameObject* RightFire = nullptr;
    float InitSpeed = 4;  // world units per second
    engine::Collider2D* Collider = nullptr;
    float Speed = 0;

    static constexpr float kLifeTime = 4;  // seconds in flight at most
    static constexpr float kAfterHit = 1;  // seconds it stays after a hit

    void SetData(bool isLeftDir);
    // Stops after a hit: no speed, no collider, its timers gone, back in the pool soon.
    void OnEndTurn();

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    engine::Routine DesSpawnFireBall(float seconds);
};

// A flame: its frames in a loop every 0.1 s while shown, going on where it stopped.
class WhirlwindBattle_Fire : public engine::Component {
  public:
    engine::SpriteRenderer* Picture = nullptr;
    std::vector<engine::SpritePtr> ListSpritrFire;
    int IndexRedSpriteRenderer = 0;

    void OnEnable() override;

  private:
    engine::Routine AnimationFire(float seconds);
};

class WhirlwindBattle_Item : public engine::Component {
  public:
    engine::SpriteRenderer* SpriteRendererIcon = nullptr;
    WhirlwindBattle_ItemsEnum ItemsEnum = WhirlwindBattle_ItemsEnum::HeartItem;

    void SetData(WhirlwindBattle_ItemsEnum kind, engine::SpritePtr icon);
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class WhirlwindBattle_SpawnItems : public engine::Component {
  public:
    engine::Prefab ItemPrefab;
    engine::Text* TextCoolDown = nullptr;
    engine::SpritePtr HeartSprite, AxeSprite;
    engine::GameObject* BgCoolDown = nullptr;  // the marker at the next item's spot
    std::vector<WhirlwindBattle_Item*> ListItem;
    int TimeCoolDown = 10;
    float Ratio = 0;
    engine::Vector2 RandomPos;

    static constexpr int kCountdown = 10;  // seconds between items

    void OnNewGame();
    void OnEndGame();
    void OnRemoveItemFormList(WhirlwindBattle_Item* item);

    void Start() override;

  private:
    engine::Routine SpawnItems();
    void DrawSpot();
    engine::Coroutine loop_;
    engine::Subscriptions subs_;
};

}  // namespace games
