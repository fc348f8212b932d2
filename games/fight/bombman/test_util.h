#pragma once
// Test support for BombMan: the scene opened as from the home list, the menu pressed
// as a player would, and players' hands on the joysticks and bomb buttons.
#include <ostream>
#include <string>

#include "engine/math.h"
#include "engine/scene.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"
#include "games/common/testing/two_player_app.h"
#include "games/fight/bombman/bombers.h"
#include "games/fight/bombman/bombs.h"
#include "games/fight/bombman/bot.h"
#include "games/fight/bombman/grid.h"
#include "games/fight/bombman/monsters.h"
#include "games/fight/bombman/scene.h"

namespace engine {
// Failure messages show cells as "(x, y)".
inline void PrintTo(Vector2Int v, std::ostream* os) {
    *os << v.ToString();
}
}  // namespace engine

namespace games::testing {

// World points inside each quarter, away from the controls' pictures (internal to each
// test file, so another game's names of the same spelling never clash).
constexpr engine::Vector2 kRedStick{-1.45f, -3.9f};
constexpr engine::Vector2 kBlueStick{1.45f, 3.9f};
constexpr engine::Vector2 kRedButton{1.45f, -3.9f};
constexpr engine::Vector2 kBlueButton{-1.45f, 3.9f};
enum Finger { RedStickFinger = 1, RedButtonFinger = 2, BlueStickFinger = 3, BlueButtonFinger = 4 };

class BombManApp : public TwoPlayerGameApp {
  public:
    explicit BombManApp(uint64_t seed = 1) : TwoPlayerGameApp(kBombManScene, RegisterBombManScene, seed) {}

    BombMan_GameManager* Gm() const { return BombMan_GameManager::Instance(); }
    BombMan_Red* Red() const { return Find<BombMan_Red>("BombMan/Grid/Players/Red"); }
    BombMan_Blue* Blue() const { return Find<BombMan_Blue>("BombMan/Grid/Players/Blue"); }
    BombMan_SpawnEnemy* Spawner() const {
        return Find<BombMan_SpawnEnemy>("BombMan/Grid/SpawnEnemy");
    }
    BombMan_SpawnBom* Bombs() const { return Find<BombMan_SpawnBom>("BombMan/Grid/SpawnBom"); }

    // A press on a bomb button held for `frames` frames.
    void PressBomb(int finger, engine::Vector2 button, int frames = 3) {
        Touch(finger).DownWorld(button);
        Step(frames);
        Lift(finger);
    }
    // Puts a bomber at the centre of a cell (its cell read at once).
    void Place(BombMan_Red* bomber, engine::Vector2Int cell) {
        bomber->transform()->SetLocalPosition(BombMan_CellPosition(cell));
        bomber->CalculatePlayerLocationInMatrix();
        Step();
    }
};

inline std::string CellText(engine::Vector2Int c) {
    return c.ToString();
}

}  // namespace games::testing
