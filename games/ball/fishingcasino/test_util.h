#pragma once
// Test support for the fishing casino: the scene opened as from the home list and
// started through its menu, its nets, spawner and manager at hand, fish put where a test
// needs them, and taps on either half.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/time.h"
#include "framework/pooling_system.h"
#include "games/ball/fishingcasino/fish.h"
#include "games/ball/fishingcasino/game_manager.h"
#include "games/ball/fishingcasino/nets.h"
#include "games/ball/fishingcasino/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class FishingCasinoApp : public TwoPlayerGameApp {
  public:
    static constexpr int kRedFinger = 1, kBlueFinger = 2;

    explicit FishingCasinoApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kFishingCasinoScene, RegisterFishingCasinoScene, seed, width, height) {}

    FishingCasino_GameManager* Gm() const { return FishingCasino_GameManager::Instance(); }
    FishingCasino_SpawnFish* Spawner() const {
        return engine::FindObjectOfType<FishingCasino_SpawnFish>();
    }
    FishingCasino_Player* RedNet() const {
        return engine::FindObjectOfType<FishingCasino_Player>();
    }
    FishingCasino_Bot* BlueNet() const { return engine::FindObjectOfType<FishingCasino_Bot>(); }
    FishingCasino_Controller* Net(bool red) const {
        return red ? static_cast<FishingCasino_Controller*>(RedNet()) : BlueNet();
    }
    // The spawner stops sending fish (so a test has the water to itself).
    void StopFish() { Spawner()->IsGameOver = true; }

    // A still fish of `colour` ("RedFish", "BlueFish" or another template) at a world point.
    FishingCasino_Fish* PutFish(const engine::Prefab& prefab, engine::Vector2 at) {
        auto* fish = framework::PoolingSystem::Spawn<FishingCasino_Fish>(prefab);
        fish->transform()->SetParent(Spawner()->transform());
        fish->transform()->SetPosition({at.x, at.y, 0});
        fish->Direction = {0, 0, 0};
        return fish;
    }
    FishingCasino_Fish* PutFish(bool redFish, engine::Vector2 at) {
        return PutFish(redFish ? Spawner()->RedFishPrefab : Spawner()->BlueFishPrefab, at);
    }
    // Where the net rests, in world units.
    engine::Vector2 NetAt(bool red) const {
        const engine::Vector3 p = Net(red)->Pad->Position();
        return {p.x, p.y};
    }
    // A finger lands on the side's half and lifts.
    void Tap(bool red) {
        const int finger = red ? kRedFinger : kBlueFinger;
        Touch(finger).DownWorld({1.5f, red ? -3.0f : 3.0f});
        Step();
        Touch(finger).Up();
        Step();
    }
    // Steps until the side's net is back at rest after a shot.
    bool UntilBack(bool red, double seconds = 2) {
        return StepUntil([&] { return Net(red)->IsBackCurrentPos && !Net(red)->IsCheckCatch; },
                         seconds);
    }
    std::string LastScore() {
        auto* e = Hub().Last("OnSetScore");
        return e ? e->Args : "";
    }
};

}  // namespace games::testing
