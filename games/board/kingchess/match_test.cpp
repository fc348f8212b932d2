// KingChess matches through the menu, as players play them.
#include <gtest/gtest.h>

#include "games/board/kingchess/test_util.h"

namespace games {
namespace {

using testing::KingChessApp;

TEST(KingChessMatch, Probe) {
    KingChessApp app;
    ASSERT_TRUE(app.StartPvp());
    app.SaveScreenshot("/tmp/kc_start.png");
    app.PressPiece(4, 1);
    app.SaveScreenshot("/tmp/kc_sel.png");
    EXPECT_TRUE(app.PressPlate(4, 3));
    app.PressPiece(3, 6, 6);
    app.PressPlate(3, 4, 6);
    app.PressPiece(4, 3);
    app.SaveScreenshot("/tmp/kc_cap.png");
}

}  // namespace
}  // namespace games
