#pragma once
// Test support for NinjaFight: the scene as from the home list and the thumbs' places on
// the four sticks.
#include "games/common/testing/two_player_app.h"
#include "games/fight/ninjafight/fighters.h"
#include "games/fight/ninjafight/match.h"
#include "games/fight/ninjafight/scene.h"

namespace games::testing {

class NinjaFightApp : public TwoPlayerGameApp {
  public:
    // World points inside each quarter, where players put their thumbs.
    static constexpr engine::Vector2 kRedMove{-1.45f, -4.05f};
    static constexpr engine::Vector2 kRedAim{1.45f, -4.05f};
    static constexpr engine::Vector2 kBlueMove{1.45f, 4.05f};
    static constexpr engine::Vector2 kBlueAim{-1.45f, 4.05f};
    enum Finger { RedMoveFinger = 1, RedAimFinger = 2, BlueMoveFinger = 3, BlueAimFinger = 4 };

    explicit NinjaFightApp(uint64_t seed = 1) : TwoPlayerGameApp(kNinjaFightScene, RegisterNinjaFightScene, seed) {}

    NinjaFight_GameManager* Gm() const { return NinjaFight_GameManager::Instance(); }
    NinjaFight_Red* Red() const { return Find<NinjaFight_Red>("Red"); }
    NinjaFight_Blue* Blue() const { return Find<NinjaFight_Blue>("Blue"); }
};

}  // namespace games::testing
