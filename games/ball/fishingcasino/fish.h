#pragma once
// The fish of the fishing casino and their spawner. Fish swim straight across the water;
// a net pulling back past one catches it: a fish of the net's own colour scores 2, one
// of the other colour takes 1 away. Fish are pooled and keep hearing the nets while
// they rest in the pool, so a caught fish is moved far away before it goes back.
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "games/ball/fishingcasino/game_manager.h"

namespace games {

class FishingCasino_Fish : public engine::Component {
  public:
    int IsTargetFish = 0;                       // 1 while the bot counts it as within its reach
    std::vector<engine::SpritePtr> SpriteList;  // swimming frames
    engine::SpriteRenderer* CurrentImage = nullptr;
    int SpriteIndex = 0;
    float Speed = 260;          // the spawner's local units (canvas units) per second
    engine::Vector3 Direction;  // velocity per second, local units
    FishingCasino_FishEnum FishEnum = FishingCasino_FishEnum::None;
    engine::AudioClip* TrueFishSound = nullptr;
    engine::AudioClip* FalseFishSound = nullptr;

    // A net this close (squared, world units, x and y only) catches the fish.
    static constexpr float kCatchSquared = 1.2f;
    static constexpr engine::Vector3 kCaughtPlace{12, 12, 0};
    static constexpr float kFrameSeconds = 0.1f;
    static inline const std::string RedPlusText = "<color=#F0684B>+2</color>";
    static inline const std::string RedMinusText = "<color=#F0684B>-1</color>";
    static inline const std::string BluePlusText = "<color=#6A70BD>+2</color>";
    static inline const std::string BlueMinusText = "<color=#6A70BD>-1</color>";

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCheckCatch(engine::Transform* pad, bool isRedPad);
    void SetScore(bool isRedPad);

  private:
    engine::Routine Swim();
    engine::Subscriptions subs_;
};

class FishingCasino_SpawnFish : public engine::Component {
  public:
    engine::Prefab RedFishPrefab, BlueFishPrefab;  // named with "RedFish" and "BlueFish"
    FishingCasino_Fish* CloneFish = nullptr;
    float TimeToSpawn = 0.7f;
    float StartAngle = 70, EndAngle = 110;  // degrees: 0 swims up, 90 towards -x
    float RandomAngle = 0;
    const engine::Prefab* RandomFish = nullptr;
    int Random = 0;  // 1 red, 2 blue
    bool IsStartGame = false, IsGameOver = false;

    // Canvas units per world unit under the spawner's canvas.
    static constexpr float kCanvasUnitsPerWorldUnit = 192;

    void Start() override;
    void OnStartGame(bool isStartGame);
    void OnGameOver(bool isGameOver);
    engine::Routine SpawnFish();

  private:
    void SpawnOne();
    engine::Subscriptions subs_;
};

}  // namespace games
