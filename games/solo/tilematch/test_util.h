#pragma once
// Test support for tile match: the scene opened as from the home list at a stored level,
// Play pressed as a player would, cards tapped by a finger on a part of them that shows,
// and a small deal of our own where the cards a test needs lie on top, apart.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/format.h"
#include "engine/settings.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/scratch_assets.h"
#include "games/solo/tilematch/cards.h"
#include "games/solo/tilematch/game_manager.h"
#include "games/solo/tilematch/levels.h"
#include "games/solo/tilematch/panels.h"
#include "games/solo/tilematch/scene.h"
#include "games/solo/tilematch/solver.h"

namespace games::testing {

// Level 1's 14 kinds: kinds 0 to 6 on top in a grid, three in a row each, nothing over
// them; kinds 7 to 13 piled under the grid's lowest rows.
inline std::string GridLevelText() {
    std::string cards;
    auto add = [&](int kind, float x, float y) {
        if (!cards.empty()) cards += ",";
        cards += engine::Format("[{0},{1},{2},0]", kind, x, y);
    };
    for (int k = 7; k < 14; ++k)
        for (int i = 0; i < 3; ++i)
            add(k, -1.4f + 0.13f * static_cast<float>((k - 7) * 3 + i), -1.0f);
    for (int n = 0; n < 21; ++n) add(n / 3, -1.4f + 0.7f * static_cast<float>(n % 5),
                                     3.8f - 0.7f * static_cast<float>(n / 5));
    return "{\"Cards\":[" + cards + "]}";
}

class TileMatchApp : public framework::testing::GameTestApp {
  public:
    static constexpr const char* kBoard = "TileMatchCanvas/TileMatch_CardController";
    static constexpr const char* kUndo = "TileMatchCanvas/UndoButton";
    static constexpr const char* kHint = "TileMatchCanvas/HintButton";

    // At stored level `level`; with `levelText`, level files come from a scratch folder
    // holding it as level 1's.
    explicit TileMatchApp(int level = 1, std::optional<std::string> levelText = std::nullopt)
        : GameTestApp(engine::testing::TestOptions{.Seed = 7}) {
        if (levelText) {
            scratch_ = std::make_unique<framework::testing::ScratchAssets>(DataDir());
            scratch_->Write("TileMatchLevels/Level_1.json", *levelText);
        }
        RegisterTileMatchScene();
        OpenGame(kTileMatchScene, framework::GameType::SinglePlayer);
        engine::Settings::SetInt("Level_TileMatch", level);
    }

    TileMatch_CardController* Board() const { return Find<TileMatch_CardController>(kBoard); }
    TileMatch_TimeCountDown* Timer() const {
        return Find<TileMatch_TimeCountDown>("TileMatchCanvas/TextCountDown");
    }
    std::string Score() const { return ReadText("TileMatchCanvas/ScoreText"); }
    std::string Clock() const { return ReadText("TileMatchCanvas/TextCountDown"); }
    bool Blocked() const { return Find("TileMatchCanvas/BlockUI")->ActiveSelf(); }
    std::string Result() {
        const auto* e = Hub().Last("OnGameOver_SinglePlayer");
        return e ? e->Args : "";
    }
    int Results() { return Hub().Count("OnGameOver_SinglePlayer"); }

    // Play on the menu, the countdown, and (when `land`) the deal until every card has
    // landed.
    bool Play(bool land = true) {
        const int games = Hub().Count("OnNewGame");
        if (!ClickButton("GameShell/MainMenu/PVPButton")) return false;
        if (!StepUntil([&] { return Hub().Count("OnNewGame") > games; }, 6)) return false;
        if (land) StepSeconds(2.3);
        return true;
    }

    // The cards of `kind` still on the board, by index order.
    std::vector<TileMatch_MainCard*> OnBoard(int kind) const {
        std::vector<TileMatch_MainCard*> out;
        if (const std::vector<int>* list = Board()->DictionaryCard.Find(kind))
            for (int index : *list) out.push_back(Board()->CardAt(index));
        return out;
    }
    int InBar() const { return static_cast<int>(Board()->ListCardInCardHolder.size()); }

    // A finger on a part of `card` no card above it covers; false when it is buried.
    bool Tap(TileMatch_MainCard* card) {
        std::vector<TileMatchPlayCard> cards;
        std::vector<std::pair<int, TileMatch_MainCard*>> order;
        for (const auto& [kind, indices] : Board()->DictionaryCard.Entries)
            for (int index : indices)
                if (TileMatch_MainCard* c = Board()->CardAt(index))
                    order.emplace_back(c->transform()->GetSiblingIndex(), c);
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        size_t at = order.size();
        for (size_t i = 0; i < order.size(); ++i) {
            TileMatch_MainCard* c = order[i].second;
            const engine::Vector3 p = c->transform()->Position();
            cards.push_back({c->Id, p.x, p.y, c->transform()->EulerAngles().z, true});
            if (c == card) at = i;
        }
        if (at == order.size()) return false;
        std::optional<engine::Vector2> point = TileMatch_FreePoint(cards, at);
        if (!point) return false;
        const engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint({point->x, point->y, 0});
        Touch(1).Down(s.x, s.y);
        Step();
        Touch(1).Up();
        Step();
        return true;
    }
    // Taps and waits until the bar has taken the card and checked itself.
    bool TapAndSettle(TileMatch_MainCard* card) {
        if (!Tap(card)) return false;
        StepSeconds(0.6);
        return true;
    }

  private:
    std::unique_ptr<framework::testing::ScratchAssets> scratch_;
};

}  // namespace games::testing
