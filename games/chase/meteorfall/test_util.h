#pragma once
// Test support for MeteorFall: the scene opened as from the home list, its menu pressed
// as a player would, the dinosaurs, sticks and spawner found by path, and meteors
// dropped where a test wants them.
#include <vector>

#include "engine/math.h"
#include "engine/time.h"
#include "framework/pooling_system.h"
#include "games/chase/meteorfall/dinosaurs.h"
#include "games/chase/meteorfall/game_manager.h"
#include "games/chase/meteorfall/scene.h"
#include "games/chase/meteorfall/zones.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

// World points inside each half, clear of the middle.
constexpr engine::Vector2 kMeteorRedThumb{0.5f, -2.5f};
constexpr engine::Vector2 kMeteorBlueThumb{-0.5f, 2.5f};
enum MeteorFinger { MeteorRedFinger = 1, MeteorBlueFinger = 2 };

class MeteorFallApp : public TwoPlayerGameApp {
  public:
    explicit MeteorFallApp(uint64_t seed = 1)
        : TwoPlayerGameApp(kMeteorFallScene, RegisterMeteorFallScene, seed) {}

    MeteorFall_GameManager* Gm() const { return MeteorFall_GameManager::Instance(); }
    MeteorFall_Red* Red() const { return Find<MeteorFall_Red>("Red"); }
    MeteorFall_Blue* Blue() const { return Find<MeteorFall_Blue>("Blue"); }
    MeteorFall_RedJoyStick* RedStick() const { return Find<MeteorFall_RedJoyStick>("RedJoyStick"); }
    MeteorFall_BlueJoyStick* BlueStick() const {
        return Find<MeteorFall_BlueJoyStick>("BlueJoyStick");
    }
    MeteorFall_SpawnWarningZone* Spawner() const {
        return Find<MeteorFall_SpawnWarningZone>("SpawnWarningZone");
    }

    // A zone of the scene's template at `at`, falling from now.
    MeteorFall_WarningZone* DropMeteor(engine::Vector2 at) {
        auto* zone = framework::PoolingSystem::Spawn<MeteorFall_WarningZone>(
            Spawner()->WarningZone, {at.x, at.y, 0}, engine::Quaternion());
        if (zone) zone->ActiveMeteor();
        return zone;
    }
    // Teleports a dinosaur (its body follows its transform).
    static void Put(MeteorFall_Red* dino, engine::Vector2 at) {
        dino->transform()->SetPosition({at.x, at.y, 0});
        if (dino->SelfRigidbody2D) dino->SelfRigidbody2D->SetVelocity({0, 0});
    }
    // Both dinosaurs far off the field, where no meteor falls, and the bot held still.
    void BothAway() {
        Blue()->IsBotCanMove = false;
        Put(Red(), {-30, 30});
        Put(Blue(), {30, 30});
    }
    // The world positions of the zones that appeared since the last call (bot mode).
    void RecordZones() {
        Gm()->OnGetWarningZonePosition.Add(Gm(), [this](engine::Vector2 p) {
            Zones.push_back(p);
            ZoneTimes.push_back(engine::Time::NowPrecise());
        });
    }
    std::vector<engine::Vector2> Zones;
    std::vector<double> ZoneTimes;
};

inline engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

}  // namespace games::testing
