#pragma once
// Test support for MusicanAndPianist: the scene opened as from the home list, its
// manager, controller, bot and buttons, the first attacker set for a test, and presses
// on a side's direction buttons as a player makes them.
#include <string>

#include "games/common/testing/two_player_app.h"
#include "games/reflex/musicanandpianist/bot.h"
#include "games/reflex/musicanandpianist/game.h"
#include "games/reflex/musicanandpianist/scene.h"

namespace games::testing {

class MusicanAndPianistApp : public TwoPlayerGameApp {
  public:
    explicit MusicanAndPianistApp(uint64_t seed = 1)
        : TwoPlayerGameApp(kMusicanAndPianistScene, RegisterMusicanAndPianistScene, seed) {}

    using Dir = MusicanAndPianist_ArrowDir;
    static constexpr const char* kDirs[4] = {"Left", "Up", "Down", "Right"};

    MusicanAndPianist_GameManager* Gm() const { return MusicanAndPianist_GameManager::Instance(); }
    MusicanAndPianist_ArrowController* Arrows() const {
        return Find<MusicanAndPianist_ArrowController>(
            "MusicanAndPianist_Board/MusicanAndPianist_ArrowController");
    }
    MusicanAndPianist_Bot* Bot() const { return Find<MusicanAndPianist_Bot>("MusicanAndPianist_Bot"); }
    static std::string ButtonPath(bool red, Dir d) {
        return std::string("MusicanAndPianist_Board/") + (red ? "Red" : "Blue") +
               kDirs[static_cast<int>(d)] + "Button";
    }

    // Play started, then the first turn's attacker set as the draw would, before the
    // turn's set-up ends; then the buttons are out.
    bool Play(bool pvp, framework::BotLevel level, bool redAttacks) {
        if (!(pvp ? StartPvp() : StartBot(level))) return false;
        Gm()->CurrentTurn = redAttacks ? framework::SideEnum::Red : framework::SideEnum::Blue;
        Gm()->OnNewTurnSetup.Raise();
        return StepUntil([this] { return Gm()->OnNewTurnStart.HasListeners() && ButtonsOut(); }, 3);
    }
    bool ButtonsOut() const {
        return Find(ButtonPath(true, Dir::left))->transform()->LocalScale().x > 0.99f;
    }
    // A press on a side's button; the finger lifts with the next step.
    void Press(bool red, Dir d, int finger = 1) {
        engine::Vector2 at;
        ASSERT_TRUE(ScreenPointOf(ButtonPath(red, d), at));
        Touch(finger).Down(at.x, at.y);
        Step();
        Touch(finger).Up();
        Step();
    }
    float LineY(bool red) const {
        return (red ? Arrows()->RedPos : Arrows()->BluePos)->Position().y;
    }
};

}  // namespace games::testing
