// The magnet bot: where it puts its magnets at each level and when, its zone shown for a
// moment, its move onto a magnet when the grid is full, and whole matches against it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/time.h"
#include "framework/game_config.h"
#include "games/board/klustermagnetic/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::KlusterMagneticApp;
namespace km = klustermagnetic;

// Steps to the start of the bot's turn (red places `redSpot` first when red starts).
bool UntilBotTurn(KlusterMagneticApp& app, Vector2 redSpot) {
    app.Step();
    if (app.Board()->IsRedTurn) {
        app.Tap(redSpot);
        if (!app.StepUntil([&] { return !app.Board()->IsRedTurn; }, 1.5)) return false;
    }
    return true;
}

TEST(KlusterMagneticBot, EachLevelPlacesOnItsGridASecondIntoItsTurnAndShowsItsZoneBriefly) {
    struct Case {
        BotLevel Level;
        Vector2 Second;  // its second magnet, above its first in the first column
    };
    for (const Case& c : {Case{BotLevel::Easy, {-340, -360}}, Case{BotLevel::Normal, {-340, -255}},
                          Case{BotLevel::Hard, {-340, -355}}}) {
        SCOPED_TRACE(framework::ToString(c.Level));
        KlusterMagneticApp app;
        ASSERT_TRUE(app.StartBot(c.Level));
        // Red keeps to the top right corner, out of the bot's way.
        ASSERT_TRUE(UntilBotTurn(app, {300, 520}));
        const double turn = engine::Time::NowPrecise();
        const size_t before = app.Board()->MagnetList.size();
        ASSERT_TRUE(app.StepUntil([&] { return app.Board()->MagnetList.size() > before; }, 1.5));
        EXPECT_NEAR(engine::Time::NowPrecise() - turn, 1.0, 1.0 / 60 + 1e-6);
        KlusterMagnetic_Magnet* first = app.Board()->MagnetList.back();
        EXPECT_EQ(first->BoardPosition(), Vector2(-340, -565));
        EXPECT_EQ(first->CentralPoint->GetSprite(), app.Board()->BlueCentralPointSprite);
        EXPECT_FALSE(app.Board()->CanTouch);
        EXPECT_TRUE(first->Zone->gameObject()->ActiveSelf());
        app.StepSeconds(0.25);
        EXPECT_FALSE(first->Zone->gameObject()->ActiveSelf());
        EXPECT_EQ(app.Gm()->BlueScores, 16);
        // Red plays in its corner again; the bot's next free point depends on its spacing.
        ASSERT_TRUE(app.UntilTurn(true, 2));
        app.Tap({300, 300});
        ASSERT_TRUE(app.StepUntil([&] { return app.Board()->MagnetList.size() > before + 2; }, 3));
        EXPECT_EQ(app.Board()->MagnetList.back()->BoardPosition(), c.Second);
        // The bot's moves make the placing sound too.
        EXPECT_EQ(app.CountSound("KlusterMagnetic_Place"),
                  static_cast<int>(app.Board()->MagnetList.size()));
    }
}

TEST(KlusterMagneticBot, WithEveryGridPointTakenItPlacesOntoAMagnetAndPullsItIn) {
    KlusterMagneticApp app(4);
    ASSERT_TRUE(app.StartBot(BotLevel::Easy));
    app.Step();
    // Easy's 24 grid points are 205 apart: a magnet on one leaves the others free. Red
    // takes the free ones from the top right down while the bot takes them from the
    // bottom left, until none is left for the bot.
    auto lastFree = [&]() {
        std::optional<Vector2> last;
        const std::vector<Vector2> board = app.OnBoard();
        km::ScanGrid({205, 205}, [&](Vector2 p) {
            bool free = true;
            for (const Vector2& m : board) free = free && (m - p).SqrMagnitude() > km::kPullSquared;
            if (free) last = p;
            return false;
        });
        return last;
    };
    int botMoves = 0;
    std::vector<Vector2> beforeCrowded;
    Vector2 placedOn{};
    bool crowdedMove = false;
    while (!crowdedMove && engine::Time::NowPrecise() < 200) {
        if (app.Board()->CanTouch && app.Board()->IsRedTurn) {
            std::optional<Vector2> spot = lastFree();
            ASSERT_TRUE(spot.has_value());
            app.Tap(*spot);
            continue;
        }
        const size_t n = app.Board()->MagnetList.size();
        const std::vector<Vector2> board = app.OnBoard();
        app.Step();
        if (app.Board()->MagnetList.size() == n + 1 && !app.Board()->IsRedTurn) {
            ++botMoves;
        } else if (app.Board()->MagnetList.size() < n) {
            // The bot's magnet pulled: the grid had no free point left.
            crowdedMove = true;
            beforeCrowded = board;
            placedOn = app.Board()->CurrentMagnet->BoardPosition();
        }
    }
    ASSERT_TRUE(crowdedMove);
    EXPECT_EQ(beforeCrowded.size(), 24u);
    EXPECT_EQ(botMoves, 12);
    // It lies on one of the magnets (or stays where its new magnet was taken out, the
    // board's centre), and every magnet within reach of it is gone.
    bool onAMagnet = placedOn == Vector2(0, 0);
    for (const Vector2& m : beforeCrowded) onAMagnet = onAMagnet || m == placedOn;
    EXPECT_TRUE(onAMagnet) << placedOn.x << "," << placedOn.y;
    int pulled = 0;
    for (const Vector2& m : beforeCrowded) pulled += km::Pulls(placedOn, m);
    EXPECT_GE(pulled, 1);
    EXPECT_EQ(app.Board()->MagnetList.size(), 24u - static_cast<size_t>(pulled));
    // Twelve placed, one more, and the pulled ones plus its own back.
    EXPECT_EQ(app.Gm()->BlueScores, 17 - 13 + pulled + 1);
    EXPECT_EQ(app.CountSound("KlusterMagnetic_Merge"), 1);
}

class KlusterMagneticBotMatch : public ::testing::TestWithParam<BotLevel> {};

// Red places on the last free point of a fine grid; the bot answers
// until one side has placed its last magnet.
TEST_P(KlusterMagneticBotMatch, ARedPlayerAgainstTheBotPlaysToOneResult) {
    KlusterMagneticApp app;
    ASSERT_TRUE(app.StartBot(GetParam()));
    while (app.GameOvers() == 0 && engine::Time::NowPrecise() < 400) {
        if (!(app.Board()->CanTouch && app.Board()->IsRedTurn)) {
            app.Step();
            continue;
        }
        std::optional<Vector2> spot;
        const std::vector<Vector2> board = app.OnBoard();
        km::ScanGrid({40, 40}, [&](Vector2 p) {
            // A finger lands on the board, not on its very edge.
            if (std::fabs(p.x) > 330 || std::fabs(p.y) > 555) return false;
            bool free = true;
            for (const Vector2& m : board) free = free && (m - p).SqrMagnitude() > km::kPullSquared;
            if (free) spot = p;
            return false;
        });
        app.Tap(spot.value_or(Vector2(0, 0)));
    }
    ASSERT_EQ(app.GameOvers(), 1);
    const std::string winner = app.Hub().First("OnGameOver")->Args;
    EXPECT_EQ(winner == "Red" ? app.Gm()->RedScores : app.Gm()->BlueScores, 0);
    testing::ExpectResultPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
}

INSTANTIATE_TEST_SUITE_P(Levels, KlusterMagneticBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

}  // namespace
}  // namespace games
