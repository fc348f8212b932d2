/*
 * Moves vehicles and logs along their lanes, spawns them on timers and cycles the logs' pictures.
 * When the game manager raises OnStartGame, each spawner starts an endless coroutine that takes
 * objects from the pool through Place. An object then drives itself in Update, announces itself to
 * the manager, and goes back to the pool at the field's edge.
 */
#include "games/chase/crossyroad/traffic.h"

#include "engine/random.h"
#include "engine/time.h"
#include "framework/pooling_system.h"
#include "games/chase/crossyroad/game_manager.h"
#include "games/common/frame_loop.h"

namespace games {

using engine::Vector2;
using engine::Vector3;

// ---- vehicles and logs ----

void CrossyRoad_Car::SetSpeed(float speed, int direction) {
    Speed = speed;
    Direction = direction;
}

void CrossyRoad_Car::OnEnable() {
    // Place sets parent and speed only after Spawn returns, so the announcement waits a frame:
    // enabled in frame 100, raised in 101 with those values set.
    announceAt_ = engine::Time::FrameCount() + 1;
}

void CrossyRoad_Car::Update() {
    if (announceAt_ >= 0 && engine::Time::FrameCount() >= announceAt_) {
        announceAt_ = -1;
        if (auto* gm = CrossyRoad_GameManager::Instance()) gm->OnAddCarList.Raise(this);
    }
    engine::Transform* t = transform();
    Vector3 p = t->LocalPosition();
    p.x += Speed * static_cast<float>(Direction) * engine::Time::DeltaTime();
    t->SetLocalPosition(p);
    // The step is in the parent's space, but the edge test needs world x because the object hangs
    // under its spawner.
    const float x = t->Position().x;
    if (x >= kCrossyRoadFieldEdge || x <= -kCrossyRoadFieldEdge) {
        // Raised before the despawn, while listeners can still read the object as it was in play.
        if (auto* gm = CrossyRoad_GameManager::Instance()) gm->OnRemoveCarList.Raise(this);
        framework::PoolingSystem::Despawn(gameObject());
    }
}

// ---- spawners ----

float CrossyRoad_LaneSpawner::SpawnTime(float timeMin, float timeMax) {
    return engine::Random::Range(timeMin, timeMax);
}

void CrossyRoad_LaneSpawner::Start() {
    if (auto* gm = CrossyRoad_GameManager::Instance())
        subs_.Add(gm->OnStartGame, this, &CrossyRoad_LaneSpawner::OnStartGame);
}

CrossyRoad_Car* CrossyRoad_LaneSpawner::Place(const engine::Prefab& prefab, Vector2 at) {
    // Only turns the picture; travel follows SetDirection, since movement ignores the object's own
    // rotation.
    Rotation = transform()->LocalPosition().x > 0 ? Vector3(0, 0, 180) : Vector3(0, 0, 0);
    auto* car = framework::PoolingSystem::Spawn<CrossyRoad_Car>(
        prefab, Vector3(at.x, at.y, 0), engine::Quaternion::Euler(Rotation));
    if (!car) return nullptr;
    car->transform()->SetParent(transform());
    car->SetSpeed(SetSpeed, SetDirection);
    return car;
}

void CrossyRoad_SpawnCarLane_1::Start() {
    CrossyRoad_LaneSpawner::Start();
    const Vector3 p = transform()->LocalPosition();
    // With the lane at y = 1, the rows are 0.64 and 1.36.
    SpawnPointCar_1 = {p.x, p.y - 0.36f};
    SpawnPointCar_2 = {p.x, p.y + 0.36f};
}

void CrossyRoad_SpawnCarLane_1::OnStartGame() {
    StartCoroutine(SpawnCar());
}

engine::Routine CrossyRoad_SpawnCarLane_1::SpawnCar() {
    Place(CarPrefabs, SpawnPointCar_2);
    co_await engine::Wait(SpawnTime(RandomTimeSpawnMin, RandomTimeSpawnMax));
    for (;;) {
        Place(CarPrefabs, SpawnPointCar_1);
        co_await engine::Wait(SpawnTime(RandomTimeSpawnMin, RandomTimeSpawnMax));
        Place(CarPrefabs, SpawnPointCar_2);
        // The truck runs between the two rows, so a fixed gap is kept before and after it instead
        // of a random one.
        co_await engine::Wait(TimeSpawn_2);
        const Vector3 own = transform()->LocalPosition();
        Place(TruckPrefabs, {own.x, own.y});
        co_await engine::Wait(TimeSpawn_2);
        Place(CarPrefabs, SpawnPointCar_2);
        co_await engine::Wait(SpawnTime(RandomTimeSpawnMin, RandomTimeSpawnMax));
    }
}

void CrossyRoad_SpawnCarLane_3::OnStartGame() {
    StartCoroutine(SpawnCar());
}

engine::Routine CrossyRoad_SpawnCarLane_3::SpawnCar() {
    // A spawner that has already made objects does not wait its first delay again.
    if (SpawnCount == 0) co_await engine::Wait(FirstDelayTime);
    for (;;) {
        const Vector3 own = transform()->LocalPosition();
        Place(CarPrefabs, {own.x, own.y});
        // Counts the attempt even when Place returned null.
        SpawnCount += 1;
        co_await engine::Wait(SpawnTime(RandomTimeSpawnMin, RandomTimeSpawnMax));
    }
}

// ---- looping pictures ----

void CrossyRoad_AnimationWood::OnEnable() {
    ShowNext();
}

void CrossyRoad_AnimationWood::Update() {
    shownFor_ += engine::Time::DeltaTime();
    // The first frame at or after 0.2 s, as a wait of 0.2 s would resume.
    if (shownFor_ + 1e-4f >= 0.2f) ShowNext();
}

void CrossyRoad_AnimationWood::ShowNext() {
    // Reset to zero, not reduced by 0.2, so a long frame skips no pictures.
    shownFor_ = 0;
    if (SelfSprite && !SpriteList.empty())
        SelfSprite->SetSprite(NextFrame(SpriteList, SpriteIndex));
}

}  // namespace games
