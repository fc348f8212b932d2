// WhackAMole's rules: moles come up on each column's timer and stay up two seconds;
// the first hammer through a mole that is up scores for its side, and only it; who may
// swing when; the end at WinScore, after which nothing more is counted.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/time.h"
#include "games/reflex/whackamole/test_util.h"

namespace games {
namespace {

using testing::WhackAMoleApp;

constexpr double kFrame = 1.0 / 60;

TEST(WhackAMoleRules, EachColumnBringsUpAMoleEveryTwoToFourSecondsForTwoSeconds) {
    WhackAMoleApp app(7);
    ASSERT_TRUE(app.StartPvp());
    const double start = engine::Time::NowPrecise();
    struct Up {
        int Row;
        double At;
    };
    std::map<int, std::vector<Up>> ups;
    app.Gm()->OnSetPositionMole.Add(app.Gm(), [&](int column, int row) {
        ups[column].push_back({row, engine::Time::NowPrecise() - start});
        // The hole named is the one whose mole shows, and the manager knows it.
        EXPECT_TRUE(app.Hole(column, row)->Mole->ActiveSelf());
        EXPECT_EQ(app.Gm()->MolePosDict[column], row);
    });
    // How long each mole stays up, measured frame by frame.
    std::map<int, double> upSince;
    std::vector<double> upTimes;
    for (int frame = 0; frame < 40 * 60; ++frame) {
        app.Step();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                const bool up = app.Hole(c, r)->Mole->ActiveSelf();
                const int key = c * 4 + r;
                if (up && !upSince.count(key)) upSince[key] = engine::Time::NowPrecise();
                if (!up && upSince.count(key)) {
                    upTimes.push_back(engine::Time::NowPrecise() - upSince[key]);
                    upSince.erase(key);
                    EXPECT_FALSE(app.Gm()->CheckMole(c)) << "a mole gone is gone from the record";
                }
            }
    }
    std::map<int, int> rows;
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        ASSERT_GE(ups[c].size(), 9u);
        EXPECT_GE(ups[c][0].At, 2 - kFrame) << "the first mole after the first wait";
        for (size_t i = 1; i < ups[c].size(); ++i) {
            const double gap = ups[c][i].At - ups[c][i - 1].At;
            EXPECT_GE(gap, 2 - kFrame);
            EXPECT_LE(gap, 4 + 2 * kFrame);
        }
        for (const Up& u : ups[c]) ++rows[u.Row];
    }
    EXPECT_EQ(rows.size(), 4u) << "every row comes up";
    ASSERT_GT(upTimes.size(), 30u);
    for (double t : upTimes) EXPECT_NEAR(t, 2, 2 * kFrame);
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 0) << "no hammer swung, no point";
}

// Swings through moles put up by the test, in a two-player match.
TEST(WhackAMoleRules, TheFirstHammerThroughAMoleThatIsUpScoresAlone) {
    struct Press {
        bool Red;
        int Column;
    };
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int>> Moles;  // (column, row) put up
        std::vector<Press> Presses;              // in one frame
        std::vector<std::string> Scores;         // every score sent
        std::vector<int> HitColumns;             // columns whose mole shows dead
    };
    const std::vector<Case> cases = {
        {"a red swing through its column's mole scores once, out and back",
         {{1, 1}},
         {{true, 1}},
         {"1 0"},
         {1}},
        {"a blue swing through its column's mole", {{2, 2}}, {{false, 2}}, {"0 1"}, {2}},
        {"a swing up an empty column, beside another column's mole, scores nothing",
         {{2, 1}},
         {{true, 1}},
         {},
         {}},
        {"both sides at the far top hole: blue, nearer, is first and alone",
         {{0, 3}},
         {{true, 0}, {false, 0}},
         {"0 1"},
         {0}},
        {"both sides at red's near hole: red alone",
         {{3, 0}},
         {{true, 3}, {false, 3}},
         {"1 0"},
         {3}},
        {"two columns, one swing each",
         {{0, 1}, {3, 2}},
         {{true, 0}, {false, 3}},
         {"1 0", "1 1"},
         {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WhackAMoleApp app;
        ASSERT_TRUE(app.StartPvp());
        app.StillField();
        for (auto [column, row] : c.Moles) app.Pop(column, row);
        std::vector<std::string> paths;
        for (const Press& p : c.Presses)
            paths.push_back(WhackAMoleApp::HammerName(p.Red, p.Column));
        app.PressTogether(paths);
        // The stun shows at once on the hit mole, for half a second.
        app.StepSeconds(0.4);
        for (int column : c.HitColumns) {
            bool stunned = false;
            for (int r = 0; r < 4; ++r) {
                WhackAMole_Hole* h = app.Hole(column, r);
                EXPECT_EQ(h->MoleObject->GetSprite(), h->DeadMole) << column << " " << r;
                stunned = stunned || (h->Mole->ActiveSelf() && h->StunEF->ActiveInHierarchy());
            }
            EXPECT_TRUE(stunned) << column;
            EXPECT_FALSE(app.Gm()->CheckMole(column)) << "a hit mole scores no more";
        }
        // The whole swing, out and back, and the moles' own two seconds.
        app.StepSeconds(2);
        EXPECT_EQ(app.Scores(), c.Scores);
        for (int column = 0; column < 4; ++column)
            for (int r = 0; r < 4; ++r)
                EXPECT_FALSE(app.Hole(column, r)->Mole->ActiveSelf()) << "down after two seconds";
        for (const Press& p : c.Presses)
            EXPECT_NEAR(app.HammerY(p.Red, p.Column), p.Red ? -3.3f : 3.3f, 1e-4f)
                << "back at rest";
    }
}

// Who may swing, and when: presses on buttons and on the hammers themselves.
TEST(WhackAMoleRules, RedSwingsWhileTheMatchIsOnBlueOnlyInATwoPlayerMatch) {
    struct Case {
        const char* Name;
        bool Pvp;
        bool Red;
        bool OnHammer;  // the press lands on the hammer, else on its button
        bool Swings;
    };
    const Case cases[] = {
        {"red's button", true, true, false, true},
        {"red's hammer", true, true, true, true},
        {"blue's button, two players", true, false, false, true},
        {"blue's hammer, two players", true, false, true, true},
        {"red's hammer against the bot", false, true, true, true},
        {"blue's button against the bot", false, false, false, false},
        {"blue's hammer against the bot", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WhackAMoleApp app;
        ASSERT_TRUE(c.Pvp ? app.StartPvp() : app.StartBot(framework::BotLevel::Easy));
        const int column = 1;  // the bots never swing column 1 in their first three seconds
        const std::string path = c.OnHammer ? WhackAMoleApp::HammerName(c.Red, column)
                                            : WhackAMoleApp::ButtonPath(c.Red, column);
        const int clicks = app.CountSound("WhackAMole_Click");
        ASSERT_TRUE(app.ClickButton(path));
        app.StepSeconds(0.25);
        const float travelled = std::abs(app.HammerY(c.Red, column) - (c.Red ? -3.3f : 3.3f));
        if (c.Swings) {
            EXPECT_GT(travelled, 2) << "on its way along the column";
            EXPECT_TRUE(app.Hammer(c.Red, column)->Efect->ActiveSelf());
            EXPECT_EQ(app.CountSound("WhackAMole_Click"), clicks + 1);
        } else {
            EXPECT_EQ(travelled, 0);
            EXPECT_EQ(app.CountSound("WhackAMole_Click"), clicks);
        }
    }
}

TEST(WhackAMoleRules, TheMatchEndsOnceAtWinScoreAndMolesStillUpScoreNoMore) {
    WhackAMoleApp app;
    app.Gm()->WinScore = 2;
    ASSERT_TRUE(app.StartPvp());
    app.StillField();
    app.Pop(2, 0);
    app.PressTogether({WhackAMoleApp::HammerName(true, 2)});
    app.StepSeconds(1.5);
    ASSERT_EQ(app.Scores(), std::vector<std::string>{"1 0"});
    // Two red swings through two moles at once: the first contact decides the match;
    // the second, in the same step, and blue's swing through a third mole still up count
    // nothing.
    app.Pop(0, 0);
    app.Pop(1, 0);
    app.Pop(3, 3);
    int moles = 0;
    app.Gm()->OnSetPositionMole.Add(app.Gm(), [&](int, int) { ++moles; });
    app.PressTogether({WhackAMoleApp::HammerName(true, 0), WhackAMoleApp::HammerName(true, 1)});
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 1));
    EXPECT_FALSE(app.Gm()->IsNewGame);
    app.Gm()->OnHammerBlueDown.Raise(false, 3);  // blue's hammer swings all the same
    app.StepSeconds(1.5);
    EXPECT_EQ(app.Scores(), (std::vector<std::string>{"1 0", "2 0"}));
    EXPECT_EQ(app.Gm()->RedScore, 2);
    EXPECT_EQ(app.Gm()->BlueScore, 0);
    // The result goes out before the final score.
    std::vector<std::string> names = app.Hub().Names();
    const auto over = std::find(names.begin(), names.end(), "OnGameOver");
    ASSERT_NE(over, names.end());
    EXPECT_EQ(std::find(over, names.end(), "OnSetScore") - over, 1);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    // Presses are refused, and the columns bring no more moles.
    ASSERT_TRUE(app.ClickButton(WhackAMoleApp::ButtonPath(true, 2)));
    app.StepSeconds(0.25);
    EXPECT_NEAR(app.HammerY(true, 2), -3.3f, 1e-4f);
    EXPECT_EQ(moles, 0);
    testing::ExpectResultPanelThenHome(app, "RED WIN");
}

}  // namespace
}  // namespace games
