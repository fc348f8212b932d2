#pragma once
// Test support for BurningScareCrow: the scene as from the home list, its torches and
// scarecrows, and swipes in either half.
#include <string>
#include <vector>

#include "games/common/testing/two_player_app.h"
#include "games/fight/burningscarecrow/match.h"
#include "games/fight/burningscarecrow/scene.h"
#include "games/fight/burningscarecrow/torches.h"

namespace games::testing {

class BurningScareCrowApp : public TwoPlayerGameApp {
  public:
    enum Finger { RedFinger = 1, BlueFinger = 2 };

    explicit BurningScareCrowApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kBurningScareCrowScene, RegisterBurningScareCrowScene, seed, width, height) {}

    BurningScareCrow_GameManagerScript* Gm() const { return BurningScareCrow_GameManagerScript::Instance(); }
    BurningScareCrow_PlayerScript* RedTorch() const {
        return Find<BurningScareCrow_PlayerScript>("BurningScareCrow/RedTorch");
    }
    BurningScareCrow_BossScript* BlueTorch() const {
        return Find<BurningScareCrow_BossScript>("BurningScareCrow/BlueTorch");
    }
    BurningScareCrow_CheckTorchScript* Referee() const {
        return Find<BurningScareCrow_CheckTorchScript>("BurningScareCrow_CheckTorchScript");
    }
    // The i-th scarecrow of a row: 0 is "Crow", then "Crow_1" and on.
    BurningScareCrow_CrowScript* Crow(bool red, int i) const {
        const std::string row = red ? "BurningScareCrow/RedCrowRow/" : "BurningScareCrow/BlueCrowRow/";
        return Find<BurningScareCrow_CrowScript>(row + (i == 0 ? "Crow" : "Crow_" + std::to_string(i)));
    }
    using TwoPlayerGameApp::At;
    engine::Vector2 At(engine::Component* c) const {
        const engine::Vector3 p = c->transform()->Position();
        return {p.x, p.y};
    }

    // A swipe in a half: the finger lands at `from` and moves `length` world units along
    // `dir` over `frames` frames, then lifts.
    void Swipe(int finger, engine::Vector2 from, engine::Vector2 dir, float length = 1.5f, int frames = 8) {
        const engine::Vector2 d = dir.Normalized();
        Touch(finger).DownWorld(from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Touch(finger).MoveToWorld(from + d * (length * static_cast<float>(i) / static_cast<float>(frames)));
            Step();
        }
        Touch(finger).Up();
        Step();
    }
    // Red swipes its torch at a blue scarecrow (or blue at a red one).
    void ThrowAt(bool red, BurningScareCrow_CrowScript* crow) {
        BurningScareCrow_ControllerScript* torch =
            red ? static_cast<BurningScareCrow_ControllerScript*>(RedTorch()) : BlueTorch();
        const engine::Vector2 from = red ? engine::Vector2(0, -3.2f) : engine::Vector2(0, 3.2f);
        Swipe(red ? RedFinger : BlueFinger, from, At(crow) - At(torch));
    }
};

}  // namespace games::testing
