#pragma once
// The magnet board's rules as plain functions over board positions (canvas units on the
// board panel, centred): which magnets a placed one pulls in, and where the bot puts
// its magnet. The board's components call these; tests read them as tables.
#include <optional>
#include <vector>

#include "engine/math.h"

namespace games::klustermagnetic {

// The board spans x from -340 to 340 and y from -565 to 565.
inline constexpr float kHalfWidth = 340;
inline constexpr float kHalfHeight = 565;
// Magnets within 200 units of a placed one (compared squared, the edge included).
inline constexpr float kPullSquared = 40000;
inline constexpr int kMagnetsEach = 17;

bool Pulls(engine::Vector2 placed, engine::Vector2 other);

// The indices of `others` (oldest first) the magnet placed at `placed` pulls in. Pulled
// magnets pull nothing in turn.
void PulledBy(engine::Vector2 placed, const std::vector<engine::Vector2>& others,
              std::vector<int>& out);

// The bot's grid in its scan order: columns x = -340, -340 + sx, ... while x <= 340, left
// to right, each from y = -565 up by sy while y <= 565, the spacing in whole units. Each
// point goes to `take` until it answers true; that point is the answer (none when no
// point was taken, or the spacing is not positive).
template <class F>
std::optional<engine::Vector2> ScanGrid(engine::Vector2 spacing, F&& take) {
    const int sx = static_cast<int>(spacing.x), sy = static_cast<int>(spacing.y);
    if (sx <= 0 || sy <= 0) return std::nullopt;
    const int left = -static_cast<int>(kHalfWidth), bottom = -static_cast<int>(kHalfHeight);
    for (int x = left; x <= static_cast<int>(kHalfWidth); x += sx)
        for (int y = bottom; y <= static_cast<int>(kHalfHeight); y += sy) {
            const engine::Vector2 p(static_cast<float>(x), static_cast<float>(y));
            if (take(p)) return p;
        }
    return std::nullopt;
}

// The bot's search: the first grid point that every magnet of `board` leaves free
// (squared distance above 40000).
std::optional<engine::Vector2> BotSpot(const std::vector<engine::Vector2>& board,
                                       engine::Vector2 spacing);

}  // namespace games::klustermagnetic
