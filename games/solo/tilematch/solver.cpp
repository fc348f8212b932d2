#include "games/solo/tilematch/solver.h"

#include <cmath>

namespace games {

namespace {
// Points are tried on a 5 x 5 grid inside the card; a point within this much of another
// card's edge counts as covered, so a finger aimed at it never lands on the wrong card.
constexpr float kEdge = 0.02f;
constexpr float kGrid[5] = {-0.4f, -0.2f, 0.0f, 0.2f, 0.4f};
}  // namespace

bool TileMatch_OnCard(const TileMatchPlayCard& card, float side, engine::Vector2 p, float margin) {
    const float a = -card.Angle * engine::Mathf::Deg2Rad;
    const float dx = p.x - card.X, dy = p.y - card.Y;
    const float lx = dx * std::cos(a) - dy * std::sin(a);
    const float ly = dx * std::sin(a) + dy * std::cos(a);
    const float h = side / 2 + margin;
    return std::fabs(lx) < h && std::fabs(ly) < h;
}

std::optional<engine::Vector2> TileMatch_FreePoint(const std::vector<TileMatchPlayCard>& cards,
                                                   size_t i, float side) {
    const TileMatchPlayCard& c = cards[i];
    const float a = c.Angle * engine::Mathf::Deg2Rad;
    for (float fy : kGrid)
        for (float fx : kGrid) {
            const float lx = fx * side, ly = fy * side;
            const engine::Vector2 p{c.X + lx * std::cos(a) - ly * std::sin(a),
                                    c.Y + lx * std::sin(a) + ly * std::cos(a)};
            bool covered = false;
            for (size_t j = i + 1; j < cards.size() && !covered; ++j)
                covered = cards[j].OnBoard && TileMatch_OnCard(cards[j], side, p, kEdge);
            if (!covered) return p;
        }
    return std::nullopt;
}

int TileMatch_BestMove(const std::vector<TileMatchPlayCard>& cards, const std::vector<int>& barPerKind,
                       int barCount, int capacity, float side) {
    std::vector<int> reach;
    std::vector<int> reachPerKind(barPerKind.size(), 0);
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i].OnBoard || !TileMatch_FreePoint(cards, i, side)) continue;
        reach.push_back(static_cast<int>(i));
        reachPerKind[static_cast<size_t>(cards[i].Id)] += 1;
    }
    auto inBar = [&](int i) { return barPerKind[static_cast<size_t>(cards[static_cast<size_t>(i)].Id)]; };
    // A third card of a kind: a triple at once.
    for (int i : reach)
        if (inBar(i) == 2) return i;
    // A kind that can be finished from what is in reach, the nearest to done first.
    int kind = -1;
    for (size_t k = 0; k < barPerKind.size(); ++k) {
        const int have = barPerKind[k];
        if (have + reachPerKind[k] < 3 || barCount + (3 - have) > capacity) continue;
        if (kind < 0 || have > barPerKind[static_cast<size_t>(kind)]) kind = static_cast<int>(k);
    }
    if (kind >= 0)
        for (auto it = reach.rbegin(); it != reach.rend(); ++it)
            if (cards[static_cast<size_t>(*it)].Id == kind) return *it;
    // Otherwise a card that leaves room for one more: a second of a kind, else the top one.
    if (reach.empty() || barCount + 1 > capacity - 1) return -1;
    for (auto it = reach.rbegin(); it != reach.rend(); ++it)
        if (inBar(*it) == 1) return *it;
    return reach.back();
}

bool TileMatch_Solve(const TileMatchLevel& level, int capacity, std::vector<int>* moves, float side) {
    std::vector<TileMatchPlayCard> cards;
    for (const TileMatchDealCard& c : level.Cards) cards.push_back({c.Id, c.X, c.Y, c.Angle, true});
    std::vector<int> bar(static_cast<size_t>(level.Kinds), 0);
    int barCount = 0;
    for (size_t left = cards.size(); left > 0; --left) {
        const int i = TileMatch_BestMove(cards, bar, barCount, capacity, side);
        if (i < 0) return false;
        if (moves) moves->push_back(i);
        TileMatchPlayCard& c = cards[static_cast<size_t>(i)];
        c.OnBoard = false;
        barCount += 1;
        if (++bar[static_cast<size_t>(c.Id)] == 3) {
            bar[static_cast<size_t>(c.Id)] = 0;
            barCount -= 3;
        }
        if (barCount >= capacity) return false;
    }
    return true;
}

}  // namespace games
