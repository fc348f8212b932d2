#pragma once
// FightingBullet's chicken queues, corn pickups and bot. Each side's spawner keeps a
// queue of three chickens (three Small ones at the countdown, then refilled at random:
// half Normal, three in ten Small, one in five Big), shows it in three slots, lets a send
// through only 3 seconds after the last, and places the sent chicken in the chosen
// lane. A corn pickup upgrades the first chicken that reaches it. Against the bot the
// blue side asks for a send into a random lane at its level's interval.
#include <array>
#include <vector>

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "framework/game_config.h"
#include "games/fight/fightingbullet/chickens.h"
#include "games/fight/fightingbullet/game_manager.h"

namespace games {

class FightingBuller_StadiumLine;

// A chicken's object template, with the picture the queue shows for it.
struct FightingBullet_ChickenTemplate {
    engine::Prefab Prefab;
    engine::SpritePtr ImageChickenIcon;
};

// The shared queue and send of both sides' spawners.
class FightingBullet_SpawnChicken : public engine::Component {
  public:
    explicit FightingBullet_SpawnChicken(framework::SideEnum side) : side_(side) {}

    std::vector<const FightingBullet_ChickenTemplate*> Queue;  // [0] goes next
    FightingBullet_ChickenTemplate Small, Normal, Big;
    engine::Image* ImageIconSlot1 = nullptr;
    engine::Image* ImageIconSlot2 = nullptr;
    engine::Image* ImageIconSlot3 = nullptr;
    engine::Image* CooldownLayer = nullptr;  // filled
    float CooldownTimer = 0;
    bool IsNewGame = false;
    engine::AudioClip* SpawnChickenSound = nullptr;

    static constexpr float kCooldown = 3;  // seconds between sends
    static constexpr size_t kQueue = 3;

    void InitSpawnOnStartCountDown();
    void InitSpawnOnNewGame();
    void OnEndGame() { IsNewGame = false; }
    // Appends one template drawn by the weights.
    void Random();
    void SetImageSlot();
    void Send(engine::Transform* positionSpawn, engine::Transform* destination,
              engine::Transform* initPos, FightingBuller_StadiumLine* stadiumLine);

    void Start() override;
    void Update() override;

  private:
    framework::SideEnum side_;
    engine::Subscriptions subs_;
};

class FightingBullet_SpawnRedChicken : public FightingBullet_SpawnChicken {
  public:
    FightingBullet_SpawnRedChicken() : FightingBullet_SpawnChicken(framework::SideEnum::Red) {}
    std::vector<const FightingBullet_ChickenTemplate*>& ListSpawnRedChicken = Queue;
    FightingBullet_ChickenTemplate& SmallRedChicken = Small;
    FightingBullet_ChickenTemplate& NormalRedChicken = Normal;
    FightingBullet_ChickenTemplate& BigRedChicken = Big;
    void RandomRed() { Random(); }
    void OnSpawnChickenRed(engine::Transform* positionSpawn, engine::Transform* destinationRed,
                           engine::Transform* initRedPos, FightingBuller_StadiumLine* stadiumLine) {
        Send(positionSpawn, destinationRed, initRedPos, stadiumLine);
    }
};

class FightingBullet_SpawnBlueChicken : public FightingBullet_SpawnChicken {
  public:
    FightingBullet_SpawnBlueChicken() : FightingBullet_SpawnChicken(framework::SideEnum::Blue) {}
    std::vector<const FightingBullet_ChickenTemplate*>& ListSpawnBlueChicken = Queue;
    FightingBullet_ChickenTemplate& SmallBlueChicken = Small;
    FightingBullet_ChickenTemplate& NormalBlueChicken = Normal;
    FightingBullet_ChickenTemplate& BigBlueChicken = Big;
    void RandomBlue() { Random(); }
    void OnSpawnChickenBlue(engine::Transform* positionSpawn, engine::Transform* destinationBlue,
                            engine::Transform* initBluePos,
                            FightingBuller_StadiumLine* stadiumLine) {
        Send(positionSpawn, destinationBlue, initBluePos, stadiumLine);
    }
};

// A corn pickup lying in its lane: the first chicken in reach eats it and is upgraded.
class FightingBullet_Corn : public engine::Component {
  public:
    FightingBuller_StadiumLine* StadiumLine = nullptr;
    engine::AudioClip* EatCornSound = nullptr;

    static constexpr float kReach = 0.57f;  // world units, inclusive

    void SetData(FightingBuller_StadiumLine* stadiumLine) { StadiumLine = stadiumLine; }
    void CheckEatCorn();
    void Update() override { CheckEatCorn(); }
};

// A corn spawner standing apart from its lane's own timer; it counts from the scene's
// start, match or not, and serves only lanes 1 to 3.
class FightingBullet_SpawnObstacle : public engine::Component {
  public:
    FightingBuller_StadiumLine* StadiumLine = nullptr;
    float TimeSpawn = 0;
    engine::Prefab Corn;
    engine::Transform* PositionSpawn = nullptr;
    bool IsSpawnObstacle = true;

    void SpawnObstacle();
    void OnIsSpawnObstacle() { IsSpawnObstacle = true; }

    void Start() override;
    void Update() override { SpawnObstacle(); }

  private:
    engine::Subscriptions subs_;
};

class FinghtingBullet_Bot : public engine::Component {
  public:
    bool IsEndGame = false;

    // Seconds between the bot's requests at a level.
    static float Interval(framework::BotLevel level);

    void OnNewGame();
    void OnEndGame() { IsEndGame = true; }

    void Start() override;

  private:
    engine::Routine Bot(float time);
    engine::Subscriptions subs_;
};

// Places a pickup from `corn` in `lane` at `at` (parented to `parent`, local scale 1).
FightingBullet_Corn* FightingBullet_PlaceCorn(const engine::Prefab& corn, engine::Transform* parent,
                                              engine::Transform* at,
                                              FightingBuller_StadiumLine* lane);

}  // namespace games
