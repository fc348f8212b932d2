#pragma once
// Test support for the memory card game: the scene opened as from the home list, its
// menu pressed as a player would, taps on cards through their hit areas, and the deal.
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"
#include "games/board/matchingpairs/cards.h"
#include "games/board/matchingpairs/game_manager.h"
#include "games/board/matchingpairs/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class MatchingPairsApp : public TwoPlayerGameApp {
  public:
    explicit MatchingPairsApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kMatchingPairsScene, RegisterMatchingPairsScene, seed, width, height) {}

    MatchingPairs_GameManager* Gm() const { return MatchingPairs_GameManager::Instance(); }
    MatchingPairs_CardController* Controller() const {
        return engine::FindObjectOfType<MatchingPairs_CardController>();
    }
    // The dealt cards by index (taken-off ones too).
    std::vector<MatchingPairs_MainCard*> Cards() const {
        std::vector<MatchingPairs_MainCard*> out(static_cast<size_t>(Controller()->CardCount),
                                                 nullptr);
        for (auto* c : engine::FindObjectsOfType<MatchingPairs_MainCard>(true))
            if (c->CardIndex >= 0 && c->CardIndex < static_cast<int>(out.size()) &&
                c->transform()->Parent() == Controller()->transform())
                out[static_cast<size_t>(c->CardIndex)] = c;
        return out;
    }
    MatchingPairs_MainCard* Card(int index) const { return Cards()[static_cast<size_t>(index)]; }
    // A card on the board, face down and not chosen in this turn.
    bool Free(const MatchingPairs_MainCard* c) const {
        return c->gameObject()->ActiveSelf() && c->IsFaceDown() &&
               c != Controller()->FirstRevealed && c != Controller()->SecondRevealed;
    }
    // Two free cards with the same picture (or with different ones).
    std::pair<int, int> FindPair(bool same) const {
        const auto cards = Cards();
        for (size_t a = 0; a < cards.size(); ++a)
            for (size_t b = a + 1; b < cards.size(); ++b)
                if (Free(cards[a]) && Free(cards[b]) && (cards[a]->Id == cards[b]->Id) == same)
                    return {static_cast<int>(a), static_cast<int>(b)};
        return {-1, -1};
    }
    // A finger on the card's centre, lifted the next frame.
    void Tap(int index) {
        const engine::Vector3 p = Card(index)->transform()->Position();
        const engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(p);
        Touch(9).Down(s.x, s.y);
        Step();
        Touch(9).Up();
        Step();
    }
    // Play has started and the deal has settled.
    bool UntilDealt() {
        return StepUntil([this] { return Gm()->IsNewGame; }, 4);
    }
    // Steps until the pair check of the turn is over (the next card may be turned).
    bool UntilChecked() {
        return StepUntil([this] { return Controller()->FirstRevealed == nullptr; }, 3);
    }
};

}  // namespace games::testing
