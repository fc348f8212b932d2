#pragma once
// Test support for Chameleon: the scene opened as from the home list, the disc, its
// beetles and the chameleons found by name, a disc held still with a chosen beetle at
// a chameleon's end of the middle line, and the players' fingers in their halves.
#include <cmath>
#include <string>

#include "games/common/testing/two_player_app.h"
#include "games/reflex/chameleon/chameleons.h"
#include "games/reflex/chameleon/game_manager.h"
#include "games/reflex/chameleon/scene.h"
#include "games/reflex/chameleon/turntable.h"

namespace games::testing {

// Points in each player's half, away from the disc (world units).
constexpr engine::Vector2 kRedHalf{1.2f, -3.5f};
constexpr engine::Vector2 kBlueHalf{-1.2f, 3.5f};

class ChameleonApp : public TwoPlayerGameApp {
  public:
    explicit ChameleonApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kChameleonScene, RegisterChameleonScene, seed, width, height) {}

    Chameleon_GameManager* Gm() const { return Chameleon_GameManager::Instance(); }
    Chameleon_Turntable* Table() const { return Find<Chameleon_Turntable>("Turntable"); }
    Chameleon_OniKabuto* Beetle(int i) const {
        return Table()->ListOniKabuto[static_cast<size_t>(i)];
    }
    Chameleon_OniKabuto* Luxury() const { return Table()->LuxuryOniKabuto; }
    Chameleon_Red* Red() const { return Find<Chameleon_Red>("ChameleonRed"); }
    Chameleon_Blue* Blue() const { return Find<Chameleon_Blue>("ChameleonBlue"); }
    float TongueY(bool red) const {
        return (red ? Red()->Tongue : Blue()->Tongue)->transform()->Position().y;
    }
    bool Shown(Chameleon_OniKabuto* b) const { return b->gameObject()->ActiveSelf(); }

    // The disc stops where it is (its speed-ups multiply nothing).
    void StillDisc() { Table()->Speed = 0; }
    // The still disc turned so `beetle` sits on the middle line at red's end (the
    // bottom) or blue's (the top).
    void Face(Chameleon_OniKabuto* beetle, bool red) {
        const engine::Vector3 p = beetle->transform()->LocalPosition();
        const float angle = std::atan2(p.y, p.x) * 57.2957795f;
        Table()->transform()->SetLocalEulerAngles({0, 0, (red ? 270.0f : 90.0f) - angle});
    }

    // A short tap in a player's half (finger 1 red, 2 blue), down for four frames: red
    // shoots while a finger stays down, so from the frame after it landed.
    void Tap(bool red) {
        const int finger = red ? 1 : 2;
        Touch(finger).DownWorld(red ? kRedHalf : kBlueHalf);
        Step(4);
        Touch(finger).Up();
        Step();
    }
};

}  // namespace games::testing
