#include "games/chase/cheesecatcher/field.h"

#include <cmath>

#include "engine/input.h"
#include "engine/random.h"
#include "engine/time.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/chase/cheesecatcher/game_manager.h"

namespace games {

using engine::Vector2;
using engine::Vector3;

namespace {
CheeseCatcher_GameManager* Manager() {
    return CheeseCatcher_GameManager::Instance();
}
Vector2 Flat(engine::GameObject* go) {
    const Vector3 p = go->transform()->Position();
    return {p.x, p.y};
}
}  // namespace

// ---- CheeseCatcher_Cheese ---------------------------------------------------------------

void CheeseCatcher_Cheese::Start() {
    if (auto* gm = Manager()) subs_.Add(gm->OnEatChesse, this, &CheeseCatcher_Cheese::OnEatChesse);
}

void CheeseCatcher_Cheese::OnEatChesse(bool isRed, bool isUseAudio) {
    // Waiting in the pool it is not on the field: nothing can have reached it.
    if (!gameObject()->ActiveSelf()) return;
    auto* gm = Manager();
    if (gm) gm->SetNewScore(1, isRed);
    if (isUseAudio) framework::PlaySoundEffect(EatCheeseAudio);
    framework::PoolingSystem::Despawn(gameObject());
    transform()->SetPosition({0, 7, 0});  // above the visible field
    if (gm) gm->OnSpawnCheese.Raise();
}

// ---- CheeseCatcher_SpawnCheese ----------------------------------------------------------

void CheeseCatcher_SpawnCheese::Start() {
    Ratio = engine::Screen::Aspect();
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnFirtChesseSpawn, this, &CheeseCatcher_SpawnCheese::OnFirtChesseSpawn);
        subs_.Add(gm->OnSpawnCheese, this, &CheeseCatcher_SpawnCheese::OnSpawnCheese);
    }
}

void CheeseCatcher_SpawnCheese::DrawSpot() {
    // A square as wide as the screen, centred.
    const float half = kViewHalfHeight * Ratio;
    SpawnPosX = engine::Random::Range(-half, half);
    SpawnPosY = engine::Random::Range(-half, half);
}

bool CheeseCatcher_SpawnCheese::FarFromMice(Vector2 spot, float& nearest) const {
    nearest = 1e9f;
    for (engine::GameObject* mouse : {BlueMouseTranform, RedMouseTranform})
        if (mouse) nearest = std::min(nearest, Vector2::Distance(spot, Flat(mouse)));
    return nearest > kKeepAway;
}

void CheeseCatcher_SpawnCheese::OnFirtChesseSpawn() {
    // The first one anywhere in the square, even next to a mouse.
    DrawSpot();
    Place();
}

void CheeseCatcher_SpawnCheese::OnSpawnCheese() {
    // Away from both mice where they are now. On a screen so narrow that the mice cover
    // the whole square the draws are bounded: the spot farthest from them is taken.
    Vector2 best;
    float bestDistance = -1;
    for (int i = 0; i < kMaxDraws; ++i) {
        DrawSpot();
        float nearest = 0;
        if (FarFromMice({SpawnPosX, SpawnPosY}, nearest)) {
            bestDistance = -1;
            break;
        }
        if (nearest > bestDistance) {
            bestDistance = nearest;
            best = {SpawnPosX, SpawnPosY};
        }
    }
    if (bestDistance >= 0) {
        SpawnPosX = best.x;
        SpawnPosY = best.y;
    }
    StartCoroutine(PlaceLater(kGap));
}

engine::Routine CheeseCatcher_SpawnCheese::PlaceLater(float seconds) {
    co_await engine::Wait(seconds);
    Place();
}

void CheeseCatcher_SpawnCheese::Place() {
    auto* cheese = framework::PoolingSystem::Spawn<CheeseCatcher_Cheese>(CheesePrefab);
    if (!cheese) return;
    if (SpawnController) cheese->transform()->SetParent(SpawnController->transform(), false);
    cheese->transform()->SetLocalPosition({SpawnPosX, SpawnPosY, 0});
    if (auto* gm = Manager()) gm->OnCheeseIsSpawn.Raise(true);
}

// ---- wanderers --------------------------------------------------------------------------

void detail::CheeseCatcherWanderer::Update() {
    if (!Moving()) return;
    const Vector3 p = transform()->Position();
    const Vector2 at{p.x, p.y};
    if ((at - WayPoint).SqrMagnitude() < 1e-10f) {
        WayPoint = DrawWayPoint();
        return;
    }
    const Vector2 next = Vector2::MoveTowards(at, WayPoint, Speed * engine::Time::DeltaTime());
    transform()->SetPosition({next.x, next.y, p.z});
    transform()->SetEulerAngles({0, 0, Facing()});
}

void CheeseCatcher_VaccumRobot::Start() {
    Ratio = engine::Screen::Aspect();
    WayPoint = DrawWayPoint();
}

bool CheeseCatcher_VaccumRobot::Moving() const {
    auto* gm = Manager();
    return gm && gm->IsNewGame;
}

Vector2 CheeseCatcher_VaccumRobot::DrawWayPoint() {
    const float half = kViewHalfHeight * Ratio;
    return {engine::Random::Range(-half, half), engine::Random::Range(-half - 2, half + 2)};
}

float CheeseCatcher_VaccumRobot::Facing() const {
    // Its picture faces up at rotation 0: this turns it to the centre of the screen.
    const Vector3 p = transform()->Position();
    return 180 - std::atan2(p.x, p.y) * engine::Mathf::Rad2Deg;
}

}  // namespace games
