#pragma once
// Test support for AssaultSurvivor: the scene opened as from the home list, the menu
// pressed as a player would, and the mice, the cat, the traps and the controls at hand.
#include <string>
#include <vector>

#include "engine/math.h"
#include "framework/testing/game_test_app.h"
#include "games/chase/assaultsurvivor/bot.h"
#include "games/chase/assaultsurvivor/cat.h"
#include "games/chase/assaultsurvivor/game_manager.h"
#include "games/chase/assaultsurvivor/mice.h"
#include "games/chase/assaultsurvivor/scene.h"
#include "games/chase/assaultsurvivor/traps.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class AssaultSurvivorApp : public TwoPlayerGameApp {
  public:
    explicit AssaultSurvivorApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kAssaultSurvivorScene, RegisterAssaultSurvivorScene, seed, width,
                           height) {}
    using TwoPlayerGameApp::At;

    AssaultSurvivor_GameManager* Gm() const { return AssaultSurvivor_GameManager::Instance(); }
    AssaultSurvivor_Red* Red() const { return Find<AssaultSurvivor_Red>("Field/RedMouse"); }
    AssaultSurvivor_Blue* Blue() const { return Find<AssaultSurvivor_Blue>("Field/BlueMouse"); }
    AssaultSurvivor_Bot* Bot() const { return Find<AssaultSurvivor_Bot>("Field/BlueMouse"); }
    AssaultSurvivor_Point* Point() const {
        return Find<AssaultSurvivor_Point>("Field/AssaultSurvivor_Point");
    }
    AssauiltSurvivor_Cat* Cat() const { return Find<AssauiltSurvivor_Cat>("Field/Cat"); }
    AssaultSurvivor_SpawnTrap* Spawner() const {
        return Find<AssaultSurvivor_SpawnTrap>("Field/SpawnTrap");
    }
    AssaultSurvivor_ButtonSkillBase* Button(bool red) const {
        return Find<AssaultSurvivor_ButtonSkillBase>(red ? "RedSkillButton" : "BlueSkillButton");
    }
    // The live traps of the group shown.
    std::vector<engine::Transform*> Traps() const { return Spawner()->ListPostTrap; }

    static engine::Vector2 At(const engine::Component* c) {
        return engine::Vector2(c->transform()->Position());
    }
    static void Put(engine::Component* c, engine::Vector2 at) {
        c->transform()->SetPosition({at.x, at.y, 0});
    }
    static void Put(engine::Transform* t, engine::Vector2 at) { t->SetPosition({at.x, at.y, 0}); }
    // The cat stands for good, so a test can run the clock or the mice alone.
    void StillCat() { Cat()->StopCat(); }
    // Traps off the field (the group stays shown), so mice and the cat roam freely.
    void ClearTraps() {
        float x = 10;
        for (engine::Transform* t : Traps()) {
            Put(t, {x, 10});
            x += 1;
        }
    }
    // A thumb on `red`'s stick quarter held in direction `dir`.
    void Steer(bool red, engine::Vector2 dir) {
        const engine::Vector2 from =
            red ? engine::Vector2(-1.3f, -3.2f) : engine::Vector2(1.3f, 3.2f);
        Hold(red ? 1 : 2, from, dir * 0.3f);
    }
};

}  // namespace games::testing
