#pragma once
// Test support for WhirlwindBattle: the scene opened as from the home list, the menu
// pressed as a player would, the players' thumbs on their joysticks, and the spawned
// runners, rings and spawners found by path.
#include <string>

#include "engine/math.h"
#include "engine/scene.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"
#include "games/common/testing/two_player_app.h"
#include "games/fight/whirlwind/bot.h"
#include "games/fight/whirlwind/game_manager.h"
#include "games/fight/whirlwind/hazards.h"
#include "games/fight/whirlwind/runners.h"
#include "games/fight/whirlwind/scene.h"

namespace games::testing {

// World points inside each player's left quarter (red: bottom left; blue, who faces
// down: top right) and right quarter (internal to each test file, as other games' test
// points may share the names).
constexpr engine::Vector2 kRedLeft{-1.4f, -3.9f};
constexpr engine::Vector2 kRedRight{1.4f, -3.9f};
constexpr engine::Vector2 kBlueLeft{1.4f, 3.9f};
constexpr engine::Vector2 kBlueRight{-1.4f, 3.9f};
enum WhirlwindFinger { RedThumb = 1, BlueThumb = 2 };

class WhirlwindApp : public TwoPlayerGameApp {
  public:
    explicit WhirlwindApp(uint64_t seed = 1)
        : TwoPlayerGameApp(kWhirlwindBattleScene, RegisterWhirlwindBattleScene, seed) {}

    WhirlwindBattle_GameManager* Gm() const { return WhirlwindBattle_GameManager::Instance(); }
    WhirlwindBattle_SpawnPlayer* Spawner() const {
        return Find<WhirlwindBattle_SpawnPlayer>("SpawnPlayer");
    }
    WhirlwindBattle_Red* Red() const { return Spawner()->Red; }
    WhirlwindBattle_Blue* Blue() const { return Spawner()->Blue; }
    WhirlwindBattle_ControllAxe* RedRing() const { return Spawner()->ControllAxeRed; }
    WhirlwindBattle_ControllAxe* BlueRing() const { return Spawner()->ControllAxeBlue; }
    WhirlwindBattle_Bot* Bot() const { return Blue()->GetComponent<WhirlwindBattle_Bot>(); }
    WhirlwindBattle_SpawnWarningZone* Warnings() const {
        return Find<WhirlwindBattle_SpawnWarningZone>("SpawnWarningZone");
    }
    WhirlwindBattle_SpawnItems* Items() const {
        return Find<WhirlwindBattle_SpawnItems>("SpawnItems");
    }
    WhirlwindBattle_RedJoystick* RedStick() const {
        return Find<WhirlwindBattle_RedJoystick>("RedJoystick");
    }
    WhirlwindBattle_BlueJoystick* BlueStick() const {
        return Find<WhirlwindBattle_BlueJoystick>("BlueJoystick");
    }

    // The rings and the fireballs out of the way, so a test decides what touches what.
    void Park(engine::Component* c, engine::Vector2 at) {
        c->transform()->SetPosition({at.x, at.y, 0});
    }
    // Both rings far above the field, following nobody.
    void RingsAway() {
        RedRing()->Target = BlueRing()->Target = nullptr;
        Park(RedRing(), {-2, 9});
        Park(BlueRing(), {2, 9});
    }
};

static inline engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

}  // namespace games::testing
