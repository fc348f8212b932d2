// Othello matches through the menu, as players play them.
#include <gtest/gtest.h>

#include "games/board/othello/test_util.h"

namespace games {
namespace {

using testing::OthelloApp;

TEST(OthelloMatch, Probe) {
    OthelloApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Step(30);
    app.SaveScreenshot("/tmp/oth_start.png");
    auto m = app.Marked();
    ASSERT_FALSE(m.empty());
    app.Press(m[0].x, m[0].y);
    app.Step(8);
    app.SaveScreenshot("/tmp/oth_mid.png");
    app.Step(30);
    app.SaveScreenshot("/tmp/oth_after.png");
    EXPECT_EQ(app.LastScore(), "4 1");
}

}  // namespace
}  // namespace games
