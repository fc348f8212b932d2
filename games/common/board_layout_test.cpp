// Where a board goes across the screen beside the score line's band on the left.
#include "games/common/board_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace games {
namespace {

TEST(BoardLayoutFit, ABoardIsCentredWhenItClearsTheBandAndElseShrinksBesideIt) {
    struct Case {
        const char* Name;
        float HalfWidth, Band, Margin, Width;
        float CentreX, Scale;
    };
    const std::vector<Case> cases = {
        {"narrow enough to stay centred", 720, 112, 8, 1000, 0, 1},
        {"centred would cover the band: moved over just clear of it", 540, 112, 8, 900, 22, 1},
        {"too wide for the room: shrunk to fill it", 540, 112, 8, 1048, 52, 960.0f / 1048},
        {"no band: centred, shrunk to the margin", 540, 0, 8, 1080, -4, 1072.0f / 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const BoardFit f = FitBoardAcross(c.HalfWidth, c.Band, c.Margin, c.Width);
        EXPECT_NEAR(f.CentreX, c.CentreX, 1e-3f);
        EXPECT_NEAR(f.Scale, c.Scale, 1e-5f);
        // Never over the band, never past the right edge.
        EXPECT_GE(f.CentreX - c.Width * f.Scale / 2, -c.HalfWidth + c.Band - 1e-3f);
        EXPECT_LE(f.CentreX + c.Width * f.Scale / 2, c.HalfWidth + 1e-3f);
    }
}

}  // namespace
}  // namespace games
