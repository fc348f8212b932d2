/*
 * Moves pooled fish across the water, scores them when a net reaches them, and spawns new ones
 * while a match runs. The manager's events link the parts: its start event sets the spawner's loop
 * going, its end event stops it, and its catch event reaches each fish, which decides for itself
 * whether the net is close enough. A fish goes back to the pool from two places, on leaving the
 * water and on being caught. Its colour comes from its object's name, so prefab names matter here.
 */
#include "games/ball/fishingcasino/fish.h"

#include <cmath>

#include "engine/input.h"
#include "engine/random.h"
#include "engine/time.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/common/frame_loop.h"

namespace games {

using engine::Vector3;
using framework::PoolingSystem;

// ---- a fish ----------------------------------------------------------------------------

void FishingCasino_Fish::Awake() {
    // Once, when the fish first exists: it hears the nets from then on, in the pool too.
    if (auto* gm = FishingCasino_GameManager::Instance())
        subs_.Add(gm->OnCheckCatch, this, &FishingCasino_Fish::OnCheckCatch);
}

// Resets what an earlier life may have left behind. The colour test is case-sensitive and tries
// "Red" first; a name with neither word gives None, a fish that can be caught but scores nothing.
void FishingCasino_Fish::OnEnable() {
    IsTargetFish = 0;
    const std::string& name = gameObject()->name();
    FishEnum = name.find("Red") != std::string::npos    ? FishingCasino_FishEnum::RedFish
               : name.find("Blue") != std::string::npos ? FishingCasino_FishEnum::BlueFish
                                                        : FishingCasino_FishEnum::None;
    StartCoroutine(Swim());
}

engine::Routine FishingCasino_Fish::Swim() {
    for (;;) {
        if (CurrentImage)
            if (engine::SpritePtr s = NextFrame(SpriteList, SpriteIndex))
                CurrentImage->SetSprite(s);
        co_await engine::Wait(kFrameSeconds);
    }
}

// The position is in the parent's local units but the limits come from the screen in pixels. On a
// 1080 by 1920 screen a fish goes back to the pool at 1344 up or down, or 2160 to either side.
void FishingCasino_Fish::Update() {
    transform()->SetLocalPosition(transform()->LocalPosition() +
                                  Direction * engine::Time::DeltaTime());
    const Vector3 p = transform()->LocalPosition();
    const float w = static_cast<float>(engine::Screen::Width()),
                h = static_cast<float>(engine::Screen::Height());
    if (p.y >= 0.7f * h || p.y <= -0.7f * h || p.x >= 2 * w || p.x <= -2 * w)
        PoolingSystem::Despawn(gameObject());
}

// Compares squared distances, so no root is needed; a net at exactly 1.2, about 1.095 units away,
// still catches. The score comes first because its event hands out this transform, which must
// still be at the place of the catch.
void FishingCasino_Fish::OnCheckCatch(engine::Transform* pad, bool isRedPad) {
    if (!pad) return;
    const Vector3 a = pad->Position(), b = transform()->Position();
    const float dx = a.x - b.x, dy = a.y - b.y;
    if (dx * dx + dy * dy > kCatchSquared) return;
    SetScore(isRedPad);
    transform()->SetPosition(kCaughtPlace);
    PoolingSystem::Despawn(gameObject());
}

// The net's side gets the points and the fish gives the text its colour: a red net on a blue fish
// takes 1 from red and shows the blue "-1" through red's event. With no manager or no colour it
// leaves before the sound.
void FishingCasino_Fish::SetScore(bool isRedPad) {
    auto* gm = FishingCasino_GameManager::Instance();
    if (!gm || FishEnum == FishingCasino_FishEnum::None) return;
    const bool red = FishEnum == FishingCasino_FishEnum::RedFish;
    const bool own = red == isRedPad;
    framework::PlaySoundEffect(own ? TrueFishSound : FalseFishSound);
    // The text takes the fish's colour.
    const std::string& text =
        red ? (own ? RedPlusText : RedMinusText) : (own ? BluePlusText : BlueMinusText);
    if (isRedPad) {
        gm->SetRedScore(own ? FishingCasino_ScoreRedEnum::Add : FishingCasino_ScoreRedEnum::Minus);
        gm->OnShowRedScore.Raise(transform(), text);
    } else {
        gm->SetBlueScore(own ? FishingCasino_ScoreBlueEnum::Add
                             : FishingCasino_ScoreBlueEnum::Minus);
        gm->OnShowBlueScore.Raise(transform(), text);
    }
}

// ---- the spawner -----------------------------------------------------------------------

void FishingCasino_SpawnFish::Start() {
    if (auto* gm = FishingCasino_GameManager::Instance()) {
        subs_.Add(gm->OnStartGame, this, &FishingCasino_SpawnFish::OnStartGame);
        subs_.Add(gm->OnGameOver, this, &FishingCasino_SpawnFish::OnGameOver);
    }
}

// A false value is stored too, and the routine it starts then ends at once.
void FishingCasino_SpawnFish::OnStartGame(bool isStartGame) {
    IsStartGame = isStartGame;
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(SpawnFish());
}

void FishingCasino_SpawnFish::OnGameOver(bool isGameOver) {
    IsGameOver = isGameOver;
}

// Waits before each fish, so the first one comes TimeToSpawn after the start and not with it.
engine::Routine FishingCasino_SpawnFish::SpawnFish() {
    if (!IsStartGame) co_return;
    while (!IsGameOver) {
        co_await engine::Wait(TimeToSpawn);
        // The match may have ended during the wait: no fish comes after the end.
        if (IsGameOver) break;
        SpawnOne();
    }
}

void FishingCasino_SpawnFish::SpawnOne() {
    // The upper bound is left out, so this draws 1 or 2 with equal chance.
    Random = engine::Random::Range(1, 3);
    RandomFish = Random == 1 ? &RedFishPrefab : &BlueFishPrefab;
    auto* fish = PoolingSystem::Spawn<FishingCasino_Fish>(*RandomFish);
    if (!fish) return;
    CloneFish = fish;
    fish->transform()->SetParent(transform());
    const float y = engine::Random::Range(-5.0f, 5.0f);
    // The spawner's local x is in canvas units and is divided into world units: 960 would become
    // 5. The height is already in world units.
    fish->transform()->SetPosition(
        {transform()->LocalPosition().x / kCanvasUnitsPerWorldUnit, y, 0});
    RandomAngle = engine::Random::Range(StartAngle, EndAngle);
    fish->transform()->SetLocalEulerAngles({0, 0, RandomAngle});
    const float a = RandomAngle * 3.14159265f / 180;
    // This is the fish's local up after the turn, so it swims the way it points. At 90 degrees and
    // speed 260 it moves by (-260, 0) a second, at 70 by about (-244, 89).
    fish->Direction = Vector3(-std::sin(a), std::cos(a), 0) * fish->Speed;
    auto* gm = FishingCasino_GameManager::Instance();
    if (!gm) return;
    const std::string& name = fish->gameObject()->name();
    // Announced last, so listeners get a fish that is already placed, turned and moving.
    if (name.find("BlueFish") != std::string::npos) gm->OnAddBlueFish.Raise(fish);
    if (name.find("RedFish") != std::string::npos) gm->OnAddRedFish.Raise(fish);
}

}  // namespace games
