// The magnet board's rules as tables: the pull's edge, which magnets a placement pulls,
// and the bot's grid search at each spacing.
#include "games/board/klustermagnetic/rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace games {
namespace {

using engine::Vector2;
namespace km = klustermagnetic;

TEST(KlusterMagneticRules, AMagnetPullsEveryOtherWithin200UnitsTheEdgeIncluded) {
    struct Case {
        const char* Name;
        std::vector<Vector2> Others;
        std::vector<int> Pulled;
    };
    const Vector2 placed{0, 0};
    const std::vector<Case> cases = {
        {"exactly 200 across", {{200, 0}}, {0}},
        {"exactly 200 on a diagonal", {{120, 160}}, {0}},
        {"200.01 away", {{200.01f, 0}}, {}},
        {"on the same spot", {{0, 0}}, {0}},
        {"oldest first, the far one left", {{-150, 0}, {500, 0}, {0, 199}, {0, -300}}, {0, 2}},
        {"none", {}, {}},
    };
    std::vector<int> out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        km::PulledBy(placed, c.Others, out);
        EXPECT_EQ(out, c.Pulled);
    }
}

TEST(KlusterMagneticRules, TheBotsGridRunsColumnByColumnFromTheBottomLeft) {
    struct Case {
        const char* Name;
        Vector2 Spacing;
        std::vector<float> Columns;
        int Rows;
        float LastY;
    };
    const std::vector<Case> cases = {
        {"Easy", {205, 205}, {-340, -135, 70, 275}, 6, 460},
        {"Normal", {155, 155}, {-340, -185, -30, 125, 280}, 8, 520},
        {"Hard", {105, 105}, {-340, -235, -130, -25, 80, 185, 290}, 11, 485},
        // Spacing counts in whole units.
        {"a fraction dropped", {205.9f, 205.9f}, {-340, -135, 70, 275}, 6, 460},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<Vector2> seen;
        EXPECT_EQ(km::ScanGrid(c.Spacing,
                               [&](Vector2 p) {
                                   seen.push_back(p);
                                   return false;
                               }),
                  std::nullopt);
        ASSERT_EQ(seen.size(), c.Columns.size() * static_cast<size_t>(c.Rows));
        for (size_t i = 0; i < seen.size(); ++i) {
            const size_t col = i / static_cast<size_t>(c.Rows),
                         row = i % static_cast<size_t>(c.Rows);
            EXPECT_EQ(seen[i].x, c.Columns[col]) << i;
            EXPECT_EQ(seen[i].y, -565 + static_cast<float>(row) *
                                            static_cast<float>(static_cast<int>(c.Spacing.y)))
                << i;
        }
        EXPECT_EQ(seen.back().y, c.LastY);
        // On an empty board the first point of all is taken.
        EXPECT_EQ(km::BotSpot({}, c.Spacing), std::optional<Vector2>(Vector2(-340, -565)));
    }
}

TEST(KlusterMagneticRules, TheBotTakesTheFirstFreePointAndFindsNoneOnACrowdedBoard) {
    struct Case {
        const char* Name;
        std::vector<Vector2> Board;
        Vector2 Spacing;
        std::optional<Vector2> Expected;
    };
    // A magnet in each 200-unit band of the board's height and width.
    std::vector<Vector2> crowd;
    for (float x = -340; x <= 340; x += 130)
        for (float y = -565; y <= 565; y += 130) crowd.push_back({x, y});
    const std::vector<Case> cases = {
        // (-340, -565) is 200 from (-340, -365): taken; Easy's next row up is -360, 5 away
        // from that magnet's reach: free.
        {"the corner blocked, the next row up free",
         {{-340, -365}},
         {205, 205},
         Vector2(-340, -155)},
        // 200 from the magnet, above and below it: both blocked.
        {"exactly 200 blocks", {{-340, -365}}, {200, 200}, Vector2(-340, 35)},
        {"the whole first column blocked",
         {{-340, -565}, {-340, -165}, {-340, 235}, {-340, 565}},
         {205, 205},
         Vector2(-135, -565)},
        {"a crowded board", crowd, {105, 105}, std::nullopt},
        {"no spacing", {}, {0, 105}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(km::BotSpot(c.Board, c.Spacing), c.Expected);
    }
}

}  // namespace
}  // namespace games
