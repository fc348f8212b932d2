// Whole HandSlap matches through the menu: two players slapping and pulling away, one
// quicker than the other, and one player against the bot at each level; each ends with
// one result, the panel and the way home. The shared exit button and score line cover
// no hand anywhere it swings, on any screen.
#include <gtest/gtest.h>

#include <string>

#include "games/reflex/handslap/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::HandQuarter;
using testing::HandSlapApp;

// A player who slaps every `every` seconds and pulls away `reaction` seconds after the
// other side's slap starts (never, when negative).
struct Player {
    bool Red;
    double Every;
    double Reaction;
    double NextSlap = 1;
    double PullAt = -1;
};

void Play(HandSlapApp& app, Player& a, Player* b) {
    app.Watch();
    size_t seen[4] = {};
    double t = 0;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            t += 1.0 / 60;
            for (Player* p : {&a, b}) {
                if (!p) continue;
                const HandQuarter slap = p->Red ? HandQuarter::RedRight : HandQuarter::BlueRight;
                const HandQuarter pull = p->Red ? HandQuarter::RedLeft : HandQuarter::BlueLeft;
                const HandQuarter other = p->Red ? HandQuarter::BlueRight : HandQuarter::RedRight;
                auto& theirs = app.Swings[static_cast<int>(other)];
                if (p->Reaction >= 0 && theirs.size() > seen[static_cast<int>(other)]) {
                    seen[static_cast<int>(other)] = theirs.size();
                    p->PullAt = t + p->Reaction;
                }
                if (p->PullAt >= 0 && t >= p->PullAt) {
                    app.Tap(pull, 0);
                    p->PullAt = -1;
                }
                if (t >= p->NextSlap) {
                    app.Tap(slap, 0);
                    p->NextSlap = t + p->Every;
                }
            }
            app.StepWatching();
            for (int f = 1; f <= 4; ++f) app.Touch(f).Up();
            return app.GameOvers() > 0;
        },
        200));
}

TEST(HandSlapMatch, TwoPlayersSlapAndPullAway) {
    HandSlapApp app(2);
    ASSERT_TRUE(app.StartPvp());
    Player red{true, 0.8, 0.1}, blue{false, 0.9, 0.25};
    ASSERT_NO_FATAL_FAILURE(Play(app, red, &blue));
    const std::string winner = app.Hub().Last("OnGameOver")->Args;
    const HandSlap_GameManager* gm = app.Gm();
    EXPECT_EQ(winner == "Red" ? gm->RedScores : gm->BlueScores, 20);
    EXPECT_GT(gm->RedScores + gm->BlueScores, 20) << "both sides scored";
    testing::ExpectResultPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_TRUE(app.Analytics().Has("play_PVP_HandSlap"));
}

class HandSlapBotMatch : public ::testing::TestWithParam<BotLevel> {};

TEST_P(HandSlapBotMatch, AgainstTheBotAtEachLevel) {
    HandSlapApp app(3);
    ASSERT_TRUE(app.StartBot(GetParam()));
    Player red{true, 0.7, 0.2};
    ASSERT_NO_FATAL_FAILURE(Play(app, red, nullptr));
    EXPECT_GT(app.Gm()->BlueScores, 0) << "the bot scored";
    const std::string winner = app.Hub().Last("OnGameOver")->Args;
    testing::ExpectResultPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_TRUE(app.Analytics().Has("play_BOT_HandSlap"));
}

INSTANTIATE_TEST_SUITE_P(HandSlap, HandSlapBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

TEST(HandSlapMatch, TheExitButtonAndScoreLineCoverNoHand) {
    const struct { int Width, Height; } screens[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.Width) + "x" + std::to_string(screen.Height));
        HandSlapApp app(1, screen.Width, screen.Height);
        ASSERT_TRUE(app.StartPvp());
        const engine::Rect covers[] = {app.ExitRect(), app.ScoreLineRect()};
        // Each hand at rest and at the end of its swing.
        for (int i = 0; i < 4; ++i) {
            const auto q = static_cast<HandQuarter>(i);
            app.Tap(q);
        }
        for (int frame = 0; frame < 40; ++frame) {
            for (int i = 0; i < 4; ++i) {
                const char* name = HandSlapApp::HandName(static_cast<HandQuarter>(i));
                const engine::Rect r = app.Find(name)->GetComponent<engine::Collider2D>()->Bounds();
                for (const engine::Rect& cover : covers)
                    EXPECT_FALSE(cover.Overlaps(r)) << name << " " << frame;
            }
            app.Step();
        }
    }
}

}  // namespace
}  // namespace games
