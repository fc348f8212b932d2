#pragma once
// Test support for ShipBattle: the scene as from the home list, the thumbs' places on the
// joysticks and fire buttons, and the cannonballs in the air.
#include <string>
#include <vector>

#include "games/common/testing/two_player_app.h"
#include "games/fight/shipbattle/bot.h"
#include "games/fight/shipbattle/controls.h"
#include "games/fight/shipbattle/scene.h"
#include "games/fight/shipbattle/ships.h"

namespace games::testing {

class ShipBattleApp : public TwoPlayerGameApp {
  public:
    // World points inside each quarter, where players put their thumbs.
    static constexpr engine::Vector2 kRedStick{-1.45f, -4.05f};
    static constexpr engine::Vector2 kRedFire{1.45f, -4.05f};
    static constexpr engine::Vector2 kBlueStick{1.45f, 4.05f};
    static constexpr engine::Vector2 kBlueFire{-1.45f, 4.05f};
    enum Finger { RedStickFinger = 1, RedFireFinger = 2, BlueStickFinger = 3, BlueFireFinger = 4 };

    explicit ShipBattleApp(uint64_t seed = 1) : TwoPlayerGameApp(kShipBattleScene, RegisterShipBattleScene, seed) {}

    ShipBattle_GameManager* Gm() const { return ShipBattle_GameManager::Instance(); }
    ShipBattle_Red* Red() const { return Find<ShipBattle_Red>("RedShip"); }
    ShipBattle_Blue* Blue() const { return Find<ShipBattle_Blue>("BlueShip"); }
    ShipBattle_Bot* Bot() const { return Find<ShipBattle_Bot>("BlueShip"); }
    float Heading(const std::string& path) const {
        return Find(path)->transform()->LocalEulerAngles().z;
    }

    // A short press on a fire button.
    void Fire(int finger, engine::Vector2 button) {
        Touch(finger).DownWorld(button);
        Step(2);
        Lift(finger);
    }
    // Cannonballs flying now.
    std::vector<ShipBattle_Ammo*> Balls() const {
        std::vector<ShipBattle_Ammo*> out;
        for (auto* a : engine::FindObjectsOfType<ShipBattle_Ammo>())
            if (a->gameObject()->ActiveSelf()) out.push_back(a);
        return out;
    }
};

}  // namespace games::testing
