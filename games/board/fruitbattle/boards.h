#pragma once
// The merge duel's boards: each holds one fruit at its top at a time, spawned a second
// after the last drop, keeps the list of its fruits and the per-tier tables, shows the
// merge effect and plays the game's sounds. The blue board is turned upside down and,
// against the bot, drops its fruits itself. Each board's overflow line ends the match
// when that side's fruits stay across it too long.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "games/common/play_zone_fit.h"

namespace games {

class FruitBattle_Fruit;

class FruitBattle_Player : public engine::Component {
  public:
    bool IsRed = true;
    // Per-tier tables; a tier past the end of one takes its last entry.
    std::vector<engine::SpritePtr> FruitSpriteList;
    std::vector<int> OffSetColliderList;  // the collider's vertical offset, canvas units
    std::vector<float> ScaleEffectList;
    std::vector<engine::Color> ColorLineList;
    std::vector<engine::SpritePtr> WaterFruitSpriteList;
    std::vector<engine::SpritePtr> CrushedFruitSpriteList;

    engine::Transform* SpawnFruitPosition = nullptr;  // where the held fruit hangs from
    engine::Prefab FruitTemplate;
    std::vector<FruitBattle_Fruit*> FruitList;  // in spawning order, the held one last
    engine::LineRenderer* AimLine = nullptr;
    engine::Transform* BorderRight = nullptr;         // the side wall the held fruit keeps from
    engine::Transform* TouchTempTransform = nullptr;  // turns a finger into board coordinates
    engine::Prefab MergeEffect;
    engine::Transform* ParentFruit = nullptr;  // thrown fruits and bursts

    engine::AudioClip* DropSound = nullptr;
    engine::AudioClip* ColliderSound = nullptr;
    engine::AudioClip* WarningSound = nullptr;
    engine::AudioClip* MergeSound = nullptr;
    engine::AudioClip* ThrowSound = nullptr;

    static constexpr float kMergeEffectSeconds = 1.5f;

    void Start() override;
    void OnDestroy() override {}
    void Update() override {}
    virtual void OnNewGame() {}
    virtual void SpawnFruit(int exponent);

    engine::SpritePtr GetFruitSpriteList(int exponent) const;
    int GetOffSetColliderList(int exponent) const;
    float GetScaleEffectMerrge(int exponent) const;
    engine::Color GetColorLineTopList(int exponent) const;
    engine::SpritePtr GetWaterFruitSpriteList(int exponent) const;
    engine::SpritePtr GetCrushedFruitSpriteList(int exponent) const;

    // A tier from 0 to the manager's CurrentMaxExponent − 1.
    int GetRandomExponent() const;
    void DespawnAllFruit();
    void RemoveFruitFormList(FruitBattle_Fruit* fruit);
    void SpawnMergeEffect(engine::Transform* spawnPos, int exponent);
    // Where the bot drops a fruit of this tier: over the oldest fruit of the same tier,
    // else over a fruit picked at random, else the middle.
    engine::Vector2 GetPosFruit(int exponent) const;

  protected:
    // What both boards do as play starts: the board emptied, the aim line shown, one held
    // fruit spawned, and the side's permission cleared.
    void StartBoard(bool& canSpawn);
    // Spawns when the side's permission is set during play.
    void SpawnWhenAllowed(bool& canSpawn);

  private:
    void OnHubNewGame() { OnNewGame(); }
    engine::Routine DespawnLater(engine::GameObject* effect);
    void PlayDrop();
    void PlayMerge();
    void PlayThrow();
    void PlayWarning();
    void PlayCollider();
    engine::Subscriptions subs_;
};

class FruitBattle_RedPlayer : public FruitBattle_Player {
  public:
    void Update() override;
    void OnNewGame() override;
};

class FruitBattle_BluePlayer : public FruitBattle_RedPlayer {
  public:
    // The bot's rhythm by level: the wait between moves and the time a slide takes.
    static float GetTimeBot();
    static float GetMoveTimeBot();

    void Update() override;
    void OnNewGame() override;
    engine::Routine BotPlay();
};

// The overflow line across the top of a board: its side loses when its fruits stay
// across it for more than 8 seconds, warned after half a second.
class FruiBattle_MidLine : public engine::Component {
  public:
    bool IsRed = true;
    std::string NamePlayer;  // part of the names of that side's fruits
    engine::Image* LineImage = nullptr;
    engine::Color InitLineColor;
    float Timer = 0;
    bool ColliderLine = false;
    bool CheckWarning = false, Flag = false;
    engine::Tween Blink;

    static constexpr float kWarnAfter = 0.5f;
    static constexpr float kLoseAfter = 8;
    static constexpr float kBlinkSeconds = 0.25f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override { OnTriggerStay2D(other); }
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

  private:
    bool IsSide(const engine::Collider2D* other) const;
    void StopBlink();
};

// Dashes that run sideways along the line, one texture width per MoveTime.
class FruiBattle_MovingLine : public MovingLine {};

}  // namespace games
