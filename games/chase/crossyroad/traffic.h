#pragma once
// The road-crossing field: vehicles and logs that drift along their lanes, the two kinds
// of lane spawner, the looping pictures of logs and water, and the side walls.
//
// Lanes lie between the two halves, rows 0.72 apart: lane 1 (a two-row road) and lane 6
// (the same at the top), lanes 3 and 4 (one-row roads) and lanes 2 and 5 (rivers). Each
// spawner stands at the root at its lane's y; the bot recognises a lane by that y.
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "games/common/side_walls.h"

namespace games {

// The y of each lane's spawner, lanes 1 to 6.
inline constexpr float kCrossyRoadLaneY[6] = {-2.16f, -1.08f, -0.36f, 0.36f, 1.08f, 2.16f};
// A vehicle or log leaves the field at this world x (either side).
inline constexpr float kCrossyRoadFieldEdge = 6;

// On every vehicle and log (pooled). Names tell them apart: "Car" kills, "Wood" carries,
// "Car_1" is the small car the bot lets come closer.
class CrossyRoad_Car : public engine::Component {
  public:
    float Speed = 0;    // world units per second
    int Direction = 1;  // +1 right, -1 left

    void SetSpeed(float speed, int direction);

    void OnEnable() override;
    void Update() override;

  private:
    // One frame after it is shown (placed under its spawner by then) it joins the bot's
    // lists; counted in frames rather than waited in a routine, since every vehicle and
    // log is shown again each time it is taken from its pool.
    long long announceAt_ = -1;
};

// The spawners' shared placing and timing.
class CrossyRoad_LaneSpawner : public engine::Component {
  public:
    float SetSpeed = 1;                                    // given to every object it makes
    int SetDirection = 1;                                  // given to every object it makes
    float RandomTimeSpawnMin = 1, RandomTimeSpawnMax = 2;  // seconds
    engine::Vector3 Rotation;  // degrees: what its objects are turned by

    // A random time from timeMin to timeMax, both included.
    float SpawnTime(float timeMin, float timeMax);

    void Start() override;

  protected:
    virtual void OnStartGame() = 0;
    // Takes an object from the template's pool at a point (the spawner's own local
    // frame, which is the world's at the root), turned by 180 degrees on the right-hand
    // side, puts it under the spawner and gives it the spawner's speed and direction.
    CrossyRoad_Car* Place(const engine::Prefab& prefab, engine::Vector2 at);
    engine::Subscriptions subs_;
};

// A two-row road: cars on its two rows 0.36 above and below it, trucks on its own line.
class CrossyRoad_SpawnCarLane_1 : public CrossyRoad_LaneSpawner {
  public:
    engine::Prefab CarPrefabs, TruckPrefabs;
    float TimeSpawn_2 = 1;  // seconds
    engine::Vector2 SpawnPointCar_1, SpawnPointCar_2;

    void Start() override;

  protected:
    void OnStartGame() override;

  private:
    engine::Routine SpawnCar();
};

// A one-row road, or a river with a log template.
class CrossyRoad_SpawnCarLane_3 : public CrossyRoad_LaneSpawner {
  public:
    engine::Prefab CarPrefabs;
    float FirstDelayTime = 0;  // seconds, before the first object only
    int SpawnCount = 0;        // objects made so far

  protected:
    void OnStartGame() override;

  private:
    engine::Routine SpawnCar();
};

// A picture that loops through its sprites, 0.2 s each (a log's ripples, the water).
class CrossyRoad_AnimationWood : public engine::Component {
  public:
    std::vector<engine::SpritePtr> SpriteList;
    engine::SpriteRenderer* SelfSprite = nullptr;
    int SpriteIndex = 0;

    // Each time it is shown, so a log taken again from its pool animates again: the first
    // sprite at once, the next 0.2 s later.
    void OnEnable() override;
    void Update() override;

  private:
    void ShowNext();
    float shownFor_ = 0;
};

// The side walls, 0.4 outside the view; a crosser carried into one goes back to its start.
class CrossyRoad_FitBorder : public FitBorder {
  public:
    CrossyRoad_FitBorder() { Margin = 0.4f; }
};

}  // namespace games
