#pragma once
// A tile match player for whole-session drivers (duoplay-sim, the benchmark): random
// fingers hardly ever clear a level, so it plays the cards as a person does. It taps a
// card it can see (some part of it not covered), waits for the bar to settle, and plays
// carefully: triples first, never filling the bar without one. Half the seeds play
// carelessly now and then (a random card it can see), which fills the bar: the revive
// offer comes and the seeds go both ways from there. Now and then it asks for a Hint or
// an Undo.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/camera.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/sim_fingers.h"
#include "games/solo/tilematch/cards.h"
#include "games/solo/tilematch/solver.h"

namespace games::testing {

class TileMatchSimPlayer {
  public:
    static constexpr const char* kBoard = "TileMatchCanvas/TileMatch_CardController";

    explicit TileMatchSimPlayer(uint64_t seed)
        : rng_(seed * 6151 + 29), reviver_(seed, RevivesOnly()) {
        mistakes_ = U() < 0.5 ? 0.8 : 0.0;
    }

    void Step(framework::testing::GameTestApp& app) {
        if (down_) {
            app.Touch(1).Up();
            down_ = false;
            return;
        }
        if (engine::GameObject* popup = app.Find("GameShell/RevivePanel/SelfPopup");
            popup && popup->ActiveInHierarchy()) {
            reviver_.Step(app);
            return;
        }
        if (wait_ > 0) {
            --wait_;
            return;
        }
        auto* board = app.Find<TileMatch_CardController>(kBoard);
        if (!board || !board->IsPlaying()) return;
        if (U() < 0.01) {
            app.ClickButton(U() < 0.5 ? "TileMatchCanvas/HintButton" : "TileMatchCanvas/UndoButton");
            wait_ = 40;
            return;
        }
        Read(*board);
        if (cards_.empty()) return;
        int pick = -1;
        if (U() >= mistakes_)
            pick = TileMatch_BestMove(cards_, bar_, barCount_, board->Capacity());
        if (pick < 0) pick = AnyReachable();
        if (pick < 0) return;
        auto at = TileMatch_FreePoint(cards_, static_cast<size_t>(pick));
        engine::Camera* cam = engine::Camera::Main();
        if (!at || !cam) return;
        const engine::Vector3 p = cam->WorldToScreenPoint({at->x, at->y, 0});
        app.Touch(1).Down(p.x, p.y);
        down_ = true;
        // The card's way into the bar and the check after it.
        wait_ = 36 + static_cast<int>(U() * 12);
    }

  private:
    static framework::testing::SimSoloStyle RevivesOnly() {
        framework::testing::SimSoloStyle s;
        s.Touch.Land = 0;
        return s;
    }
    double U() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

    // The cards on the board that can be tapped now, bottom first, and the bar by kind.
    void Read(const TileMatch_CardController& board) {
        cards_.clear();
        bar_.assign(static_cast<size_t>(kTileMatchMaxKinds), 0);
        barCount_ = static_cast<int>(board.ListCardInCardHolder.size());
        for (const auto& [kind, indices] : board.CardTypePosDict.Entries)
            bar_[static_cast<size_t>(kind)] = static_cast<int>(indices.size());
        std::vector<std::pair<int, TileMatch_MainCard*>> order;
        for (const auto& [kind, indices] : board.DictionaryCard.Entries)
            for (int index : indices)
                if (TileMatch_MainCard* card = board.CardAt(index)) {
                    if (!card->Button || !card->Button->Interactable) {
                        cards_.clear();  // still landing: wait for the board to settle
                        return;
                    }
                    order.emplace_back(card->transform()->GetSiblingIndex(), card);
                }
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [sibling, card] : order) {
            const engine::Vector3 p = card->transform()->Position();
            cards_.push_back({card->Id, p.x, p.y, card->transform()->EulerAngles().z, true});
        }
    }
    int AnyReachable() {
        std::vector<int> reach;
        for (size_t i = 0; i < cards_.size(); ++i)
            if (TileMatch_FreePoint(cards_, i)) reach.push_back(static_cast<int>(i));
        if (reach.empty()) return -1;
        return reach[std::min(reach.size() - 1, static_cast<size_t>(U() * static_cast<double>(reach.size())))];
    }

    std::mt19937_64 rng_;
    framework::testing::SimSoloPlayer reviver_;
    double mistakes_ = 0;
    std::vector<TileMatchPlayCard> cards_;
    std::vector<int> bar_;
    int barCount_ = 0;
    int wait_ = 0;
    bool down_ = false;
};

}  // namespace games::testing
