/*
 * Measures reach by squared distance against one limit for both the pull and the bot's search, so
 * a spot found free pulls nothing in.
 */
#include "games/board/klustermagnetic/rules.h"

namespace games::klustermagnetic {

using engine::Vector2;

bool Pulls(Vector2 placed, Vector2 other) {
    return (other - placed).SqrMagnitude() <= kPullSquared;
}

void PulledBy(Vector2 placed, const std::vector<Vector2>& others, std::vector<int>& out) {
    // Clearing first lets a caller reuse one vector.
    out.clear();
    for (int i = 0; i < static_cast<int>(others.size()); ++i)
        if (Pulls(placed, others[static_cast<size_t>(i)])) out.push_back(i);
}

std::optional<Vector2> BotSpot(const std::vector<Vector2>& board, Vector2 spacing) {
    return ScanGrid(spacing, [&board](Vector2 p) {
        // Exactly 200 away still blocks, since 40000 is not above 40000.
        for (const Vector2& m : board)
            if (!((m - p).SqrMagnitude() > kPullSquared)) return false;
        return true;
    });
}

}  // namespace games::klustermagnetic
