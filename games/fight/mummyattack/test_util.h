#pragma once
// Test support for MummyAttack: the scene opened as from the home list, the menu pressed
// as a player would, fingers on each half, and small set-ups (a mummy or a bomb put
// down at a spot, a level file of a test's own).
#include <string>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/pooling_system.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/scratch_assets.h"
#include "games/common/testing/two_player_app.h"
#include "games/fight/mummyattack/arena.h"
#include "games/fight/mummyattack/bombs.h"
#include "games/fight/mummyattack/bot.h"
#include "games/fight/mummyattack/game_manager.h"
#include "games/fight/mummyattack/mummies.h"
#include "games/fight/mummyattack/scene.h"
#include "games/fight/mummyattack/soldiers.h"

namespace games::testing {

enum Finger { RedFinger = 1, BlueFinger = 2 };

class MummyAttackApp : public TwoPlayerGameApp {
  public:
    explicit MummyAttackApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kMummyAttackScene, RegisterMummyAttackScene, seed, width, height) {}
    using TwoPlayerGameApp::At;

    MummyAttack_GameManager* Gm() const { return MummyAttack_GameManager::Instance(); }
    MummyAttack_Red* Red() const { return Find<MummyAttack_Red>("Red"); }
    MummyAttack_Blue* Blue() const { return Find<MummyAttack_Blue>("Blue"); }
    MummyAttack_SpawnLevel* Level() const {
        return Find<MummyAttack_SpawnLevel>("MummyAttack_SpawnLevel");
    }
    MummyAttack_SpawnMummy* Spawner() const {
        return Find<MummyAttack_SpawnMummy>("MummyAttack_SpawnMummy");
    }
    MummyAttack_SpawnBombs* MarkerBombs() const {
        return Find<MummyAttack_SpawnBombs>("MummyAttack_SpawnBombs");
    }
    MummyAttack_SpawnPlayer* HiddenBombs() const {
        return Find<MummyAttack_SpawnPlayer>("MummyAttack_SpawnPlayer");
    }
    engine::NavMeshSurface2D* Surface() const {
        return Find<engine::NavMeshSurface2D>("NavSurface");
    }
    MummyAttack_RandomPoint* Point() const {
        return Find<MummyAttack_RandomPoint>("MummyAttack_RandomPoint");
    }

    // Keeps the timers from placing anything during a test (their loops still run).
    void QuietArena() {
        Spawner()->SpawnTimeInit = Spawner()->SpawnTime = 1000;
        MarkerBombs()->TimeCoolDownSpawnBomb = 100000;
        HiddenBombs()->TimeCoolDownSpawnBomb = 100000;
    }
    // A mummy released by the spawner at `at`, as a spawn step does it.
    MummyAttack_Mummy* MummyAt(engine::Vector2 at) {
        Spawner()->SpawnPosition = at;
        Spawner()->Spawn();
        return Spawner()->ListMummy.back();
    }
    // A mummy that stands still where it is put (as mummies do once a match has ended):
    // a target that neither walks nor chases.
    MummyAttack_Mummy* StillMummyAt(engine::Vector2 at) {
        MummyAttack_Mummy* m = MummyAt(at);
        m->IsDead = true;
        m->Agent->Speed = 0;
        return m;
    }
    // Bullets of both soldiers that reach nothing (the soldiers still fire them).
    void BlankBullets() {
        for (MummyAttack_Red* s : {Red(), static_cast<MummyAttack_Red*>(Blue())}) {
            engine::Prefab real = s->BulletPrefab;
            s->BulletPrefab =
                engine::Prefab{real.Name, [real](engine::Transform* parent) {
                                   engine::GameObject* go = real.Build(parent);
                                   go->GetComponent<MummyAttack_Bullet>()->RangeBulletToMommy = -1;
                                   return go;
                               }};
        }
    }
    int Shots() const { return CountSound("MummyAttack_Shoot"); }
    // A bomb of the marker timer (listed) or of the second timer (not) at `at`.
    MummyAttack_Bomb* BombAt(engine::Vector2 at, bool marked) {
        auto* b = framework::PoolingSystem::Spawn<MummyAttack_Bomb>(MarkerBombs()->BombPrefab);
        b->SetData(Spawner(), Red(), Blue());
        b->transform()->SetPosition({at.x, at.y, 0});
        if (marked) MarkerBombs()->ListBomb.push_back(b);
        return b;
    }
    void Put(engine::Component* c, engine::Vector2 at) {
        c->transform()->SetPosition({at.x, at.y, 0});
    }
    engine::Vector2 At(const engine::Component* c) const {
        return engine::Vector2(c->transform()->Position());
    }
};

// A scratch assets folder of a test's own (level files written into it).
class ScratchAssets : public framework::testing::ScratchAssets {
  public:
    using framework::testing::ScratchAssets::ScratchAssets;
    void Level(int n, const std::string& text) {
        Write("MummyAttackLevels/Level_" + std::to_string(n) + ".json", text);
    }
};

}  // namespace games::testing
