#pragma once
// Test support for Duel: the scene as from the home list, its manager, fighters and
// buttons, and presses on the buttons as a player's thumb makes them.
#include <string>
#include <vector>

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

    // Taps laid out in time: each clicks in frame `At` from now (its thumb lands the
    // frame before). Steps to `frames` frames from now.
    struct Tap {
        int At;
        bool Red, Sword;
    };
    void Play(const std::vector<Tap>& taps, int frames) {
        for (int f = 0; f < frames; ++f) {
            for (size_t i = 0; i < taps.size(); ++i) {
                const int finger = 10 + static_cast<int>(i);
                engine::Vector2 p;
                if (taps[i].At - 1 == f && ScreenPointOf(ButtonPath(taps[i].Red, taps[i].Sword), p))
                    Touch(finger).Down(p.x, p.y);
                if (taps[i].At == f) Touch(finger).Up();
            }
            Step();
        }
    }
    // The pose shown now: "Idle", "Sword" or "Shield" ("" when none or several).
    std::string PoseOf(bool red) const {
        const std::string side = red ? "Red" : "Blue";
        std::string shown;
        int count = 0;
        for (const char* pose : {"Idle", "Sword", "Shield"})
            if (engine::GameObject* go = Find("Duel/" + side + "Fighter/" + side + pose);
                go && go->ActiveSelf()) {
                shown = pose;
                ++count;
            }
        return count == 1 ? shown : "";
    }
};

}  // namespace games::testing
