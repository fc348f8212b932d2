/*
 * Opens the duel scene for a test and hands out its objects by path, with true for red and false
 * for blue. Each getter searches again when called, so no pointer is kept from an earlier lookup.
 */
#pragma once
// Test support for DuelNew: the scene opened as from the home list and its parts.
#include "games/common/testing/two_player_app.h"
#include "games/fight/duelnew/bot.h"
#include "games/fight/duelnew/controls.h"
#include "games/fight/duelnew/game_manager.h"
#include "games/fight/duelnew/players.h"
#include "games/fight/duelnew/scene.h"

namespace games::testing {

// Blue's points are red's turned half a circle about the origin: (-1.45, -3.9) becomes (1.45,
// 3.9). DuelNewSimPlayer::Play repeats these numbers, so a control that moves needs both places
// changed.
inline constexpr engine::Vector2 kDuelRedStick{-1.45f, -3.9f};
inline constexpr engine::Vector2 kDuelBlueStick{1.45f, 3.9f};
inline constexpr engine::Vector2 kDuelRedButton{1.45f, -3.9f};
inline constexpr engine::Vector2 kDuelBlueButton{-1.45f, 3.9f};
enum DuelFinger { RedStick = 1, RedButton = 2, BlueStick = 3, BlueButton = 4 };

class DuelNewApp : public TwoPlayerGameApp {
  public:
    explicit DuelNewApp(uint64_t seed = 1)
        : TwoPlayerGameApp(kDuelNewScene, RegisterDuelNewScene, seed) {}

    DuelNew_GameManager* Gm() const { return DuelNew_GameManager::Instance(); }
    DuelNew_Player* Player(bool red) const {
        return Find<DuelNew_Player>(red ? "Players/Red" : "Players/Blue");
    }
    // The bot shares an object with Player(false).
    DuelNew_Bot* Bot() const { return Find<DuelNew_Bot>("Players/Blue"); }
    DuelNew_Joystick* Stick(bool red) const {
        return Find<DuelNew_Joystick>(red ? "RedJoystick" : "BlueJoystick");
    }
    DuelNew_AttackButton* Button(bool red) const {
        return Find<DuelNew_AttackButton>(red ? "RedAttackButton" : "BlueAttackButton");
    }
    // Dropping z makes Apart a distance on the mat alone; both swordsmen must exist, as the
    // pointer goes unchecked.
    engine::Vector2 Position(bool red) const {
        const engine::Vector3 p = Player(red)->transform()->LocalPosition();
        return {p.x, p.y};
    }
    // How far apart the swordsmen stand.
    float Apart() const { return (Position(true) - Position(false)).Magnitude(); }
};

}  // namespace games::testing
