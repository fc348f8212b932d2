#pragma once
// Test support for ShipBattle: the scene opened as from the home list, the menu pressed
// as a player would, and thumbs on the joysticks and fire buttons.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"
#include "games/fight/shipbattle/bot.h"
#include "games/fight/shipbattle/controls.h"
#include "games/fight/shipbattle/scene.h"
#include "games/fight/shipbattle/ships.h"

namespace games::testing {

class ShipBattleApp : public framework::testing::GameTestApp {
  public:
    // World points inside each quarter, where players put their thumbs.
    static constexpr engine::Vector2 kRedStick{-1.6f, -4.15f};
    static constexpr engine::Vector2 kRedFire{1.6f, -4.15f};
    static constexpr engine::Vector2 kBlueStick{1.6f, 4.15f};
    static constexpr engine::Vector2 kBlueFire{-1.6f, 4.15f};
    enum Finger { RedStickFinger = 1, RedFireFinger = 2, BlueStickFinger = 3, BlueFireFinger = 4 };

    explicit ShipBattleApp(uint64_t seed = 1) : GameTestApp(Options(seed)) {
        RegisterShipBattleScene();
        OpenGame(kShipBattleScene);
    }
    static engine::testing::TestOptions Options(uint64_t seed) {
        engine::testing::TestOptions o;
        o.Seed = seed;
        return o;
    }

    bool StartPvp() { return ClickButton("GameShell/MainMenu/PVPButton") && WaitForPlay(); }
    bool StartBot(framework::BotLevel level) {
        const std::string name = framework::ToString(level);
        return ClickButton("GameShell/MainMenu/PVEButton") &&
               ClickButton("GameShell/HardModeSelection/SelfPopup/" + name + "Button") &&
               ClickButton("GameShell/HardModeSelection/SelfPopup/PlayButton") && WaitForPlay();
    }
    bool WaitForPlay() {
        return StepUntil([this] { return Hub().Count("OnNewGame") > 0; }, 6);
    }

    ShipBattle_GameManager* Gm() const { return ShipBattle_GameManager::Instance(); }
    ShipBattle_Red* Red() const { return Find<ShipBattle_Red>("RedShip"); }
    ShipBattle_Blue* Blue() const { return Find<ShipBattle_Blue>("BlueShip"); }
    ShipBattle_Bot* Bot() const { return Find<ShipBattle_Bot>("BlueShip"); }
    engine::Vector2 At(const std::string& path) const {
        const engine::Vector3 p = Find(path)->transform()->Position();
        return {p.x, p.y};
    }
    float Heading(const std::string& path) const {
        return Find(path)->transform()->LocalEulerAngles().z;
    }

    void Hold(int finger, engine::Vector2 from, engine::Vector2 drag) {
        Touch(finger).DownWorld(from);
        Step();
        Touch(finger).MoveToWorld(from + drag);
        Step();
    }
    void Lift(int finger) {
        Touch(finger).Up();
        Step();
    }
    // A short press on a fire button.
    void Fire(int finger, engine::Vector2 button) {
        Touch(finger).DownWorld(button);
        Step(2);
        Lift(finger);
    }
    int GameOvers() { return Hub().Count("OnGameOver"); }
    std::vector<std::string> Scores() {
        std::vector<std::string> out;
        for (const auto& e : Hub().Events)
            if (e.Name == "OnSetScore") out.push_back(e.Args);
        return out;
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
