#pragma once
// Test support for rock paper scissors: the scene opened as from the home list, the menu
// pressed as players would, taps on the pick buttons, and the count and hands read back.
#include <string>

#include "engine/time.h"
#include "games/common/testing/two_player_app.h"
#include "games/reflex/rockpaperscissor/bot.h"
#include "games/reflex/rockpaperscissor/buttons.h"
#include "games/reflex/rockpaperscissor/counting_time.h"
#include "games/reflex/rockpaperscissor/game_manager.h"
#include "games/reflex/rockpaperscissor/hands.h"
#include "games/reflex/rockpaperscissor/scene.h"

namespace games::testing {

class RpsApp : public TwoPlayerGameApp {
  public:
    explicit RpsApp(uint64_t seed = 1)
        : TwoPlayerGameApp(kRockPaperScissorScene, RegisterRockPaperScissorScene, seed) {}

    RockPaperScissor_GameManager* Gm() const { return RockPaperScissor_GameManager::Instance(); }
    RockPaperScissor_CountingTime* Count() const {
        return Find<RockPaperScissor_CountingTime>(
            "RockPaperScissorCanvas/RockPaperScissor_CountingTime");
    }
    RockPaperScissor_Player* Red() const {
        return Find<RockPaperScissor_Player>("RockPaperScissorCanvas/RedHand");
    }
    RockPaperScissor_Bot* Blue() const {
        return Find<RockPaperScissor_Bot>("RockPaperScissorCanvas/BlueHand");
    }
    RockPaperScissor_ButtonManager* Buttons(bool blue) const {
        return Find<RockPaperScissor_ButtonManager>(std::string("RockPaperScissorCanvas/") +
                                                    (blue ? "ButtonBlue" : "ButtonRed"));
    }
    static std::string ButtonPath(bool blue, RockPaperScissor_Type pick) {
        static const char* names[3] = {"ROCKButton", "PAPERButton", "SCISSORButton"};
        return std::string("RockPaperScissorCanvas/") + (blue ? "ButtonBlue/" : "ButtonRed/") +
               names[static_cast<int>(pick)];
    }
    // A tap on a pick button, as a finger does (down, a frame, up, a frame).
    bool Tap(bool blue, RockPaperScissor_Type pick) { return ClickButton(ButtonPath(blue, pick)); }
    // Two fingers tapping two buttons of one side in the same frames.
    void TapTogether(bool blue, RockPaperScissor_Type a, RockPaperScissor_Type b) {
        engine::Vector2 pa, pb;
        ScreenPointOf(ButtonPath(blue, a), pa);
        ScreenPointOf(ButtonPath(blue, b), pb);
        Touch(11).Down(pa.x, pa.y);
        Touch(12).Down(pb.x, pb.y);
        Step();
        Touch(11).Up();
        Touch(12).Up();
        Step();
    }
    // Whether a pick button shows its mark.
    bool Marked(bool blue, RockPaperScissor_Type pick) const {
        return Find(ButtonPath(blue, pick) + "/Highlight")->ActiveSelf();
    }
    // The count's label: its text, or "" while hidden.
    std::string Label() const {
        engine::GameObject* go = Find("RockPaperScissorCanvas/CountText");
        return go->ActiveSelf() ? ReadText("RockPaperScissorCanvas/CountText") : "";
    }
    engine::SpritePtr Shown(RockPaperScissor_Controller* hand) const {
        return hand->HandImage->GetSprite();
    }
    engine::SpritePtr Icon(RockPaperScissor_Controller* hand, RockPaperScissor_Type t) const {
        return hand->IconList[static_cast<size_t>(t)];
    }
    // Steps until the count has `left` seconds or less to go (in this turn).
    void StepToCount(float left) {
        StepUntil([this, left] { return Count()->IsStartGame && Count()->CountTime <= left; }, 10);
    }
    // Steps until the turn's result is in (the count has ended).
    void StepToTurnEnd() {
        const int n = static_cast<int>(Scores().size());
        StepUntil([this, n] { return static_cast<int>(Scores().size()) > n; }, 10);
    }
    // Steps until the next turn has begun counting.
    void StepToNextTurn() {
        StepUntil([this] { return !Count()->IsStartGame; }, 10);
        StepUntil([this] { return Count()->IsStartGame; }, 10);
    }
};

}  // namespace games::testing
