#pragma once
// Test support for Duel: the scene as from the home list, its manager, fighters and
// buttons, and presses on the buttons as a player's thumb makes them.
#include <string>

#include "games/common/testing/two_player_app.h"
#include "games/fight/duel/duel.h"
#include "games/fight/duel/scene.h"

namespace games::testing {

class DuelApp : public TwoPlayerGameApp {
  public:
    explicit DuelApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kDuelScene, RegisterDuelScene, seed, width, height) {}

    Duel_GameManager* Gm() const { return Duel_GameManager::Instance(); }
    Duel_RedButton* RedButtons() const { return Find<Duel_RedButton>("Duel/RedButtons"); }
    Duel_BlueButton* BlueButtons() const { return Find<Duel_BlueButton>("Duel/BlueButtons"); }
    Duel_Red* Red() const { return Find<Duel_Red>("Duel/RedFighter"); }
    Duel_Blue* Blue() const { return Find<Duel_Blue>("Duel/BlueFighter"); }

    static std::string ButtonPath(bool red, bool sword) {
        const std::string side = red ? "Red" : "Blue";
        return "Duel/" + side + "Buttons/" + side + (sword ? "Sword" : "Shield") + "Button";
    }
    // A thumb taps the button: down in one frame, up in the next, where the click is.
    bool Press(bool red, bool sword) { return ClickButton(ButtonPath(red, sword)); }
    // The pose shown now: "Idle", "Sword" or "Shield" ("" when none or several).
    std::string PoseOf(bool red) const {
        const std::string side = red ? "Red" : "Blue";
        std::string shown;
        int count = 0;
        for (const char* pose : {"Idle", "Sword", "Shield"})
            if (Find("Duel/" + side + "Fighter/" + side + pose)) {
                shown = pose;
                ++count;
            }
        return count == 1 ? shown : "";
    }
};

}  // namespace games::testing
