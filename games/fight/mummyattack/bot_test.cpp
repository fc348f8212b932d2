// MummyAttack's bot, level by level: where it heads after a spawn announcement, when
// mummies or marked bombs come close, and otherwise; its wandering point; its end; and
// the two-player match, where none of it runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/time.h"
#include "games/fight/mummyattack/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using framework::SideEnum;
using testing::MummyAttackApp;

// A match against the bot with nothing coming out and nothing placed; past the start's
// own spawn announcement.
struct BotMatch : MummyAttackApp {
    explicit BotMatch(BotLevel level) {
        QuietArena();
        BlankBullets();
        EXPECT_TRUE(StartBot(level));
        StepSeconds(1.1);
        EXPECT_FALSE(Blue()->IsSpawnMummy);
    }
    Vector2 Goal() { return Blue()->Agent->Destination(); }
    // Within what its aim moves in a frame (the point moves after the bot has looked).
    bool Near(Vector2 a, Vector2 b) { return Vector2::Distance(a, b) < 0.05f; }
};

// For a second after each announcement it heads for the spawn point mirrored through
// the centre, and looks at nothing else, not even a mummy at its side.
TEST(MummyAttackBot, KeepsAwayFromTheAnnouncedSpawnPoint) {
    BotMatch app(BotLevel::Hard);
    MummyAttack_Blue* bot = app.Blue();
    app.Gm()->OnGetDataSpawnMummy.Raise({2, -3});
    MummyAttack_Mummy* m = app.StillMummyAt(app.At(bot) + Vector2(1, 0));
    const double told = engine::Time::NowPrecise();
    while (engine::Time::NowPrecise() < told + 0.95) {
        app.Put(m, app.At(bot) + Vector2(1, 0));
        app.Step();
        ASSERT_TRUE(app.Near(app.Goal(), {-2, 3})) << app.Goal().ToString();
        ASSERT_FALSE(bot->IsRunFormMummy);
    }
    app.Put(m, {-40, 0});
    ASSERT_TRUE(app.StepUntil([&] { return !bot->IsSpawnMummy; }, 0.2));
    EXPECT_NEAR(engine::Time::NowPrecise() - told, 1, 1.5 / 60);
    app.Step();
    EXPECT_TRUE(app.Near(app.Goal(), app.At(app.Red()))) << "back to its level's aim";
    // Each announcement clears a second after it, whatever came after it: a later one
    // is cut short by the clear of the one before.
    app.Gm()->OnGetDataSpawnMummy.Raise({1, 1});
    const double first = engine::Time::NowPrecise();
    app.StepSeconds(0.5);
    app.Gm()->OnGetDataSpawnMummy.Raise({-1, 2});
    ASSERT_TRUE(app.StepUntil([&] { return !bot->IsSpawnMummy; }, 1));
    EXPECT_NEAR(engine::Time::NowPrecise() - first, 1, 1.5 / 60);
}

// A mummy within its range less 0.5 sends it to the mummy's mirror through the centre,
// wherever the bot stands; so does a marked bomb within 1.5, not a bomb of the second
// timer.
TEST(MummyAttackBot, FleesMummiesAndMarkedBombs) {
    struct Case {
        const char* Name;
        bool Mummy, Marked;
        Vector2 Threat;
        bool Flees;
    };
    const Case cases[] = {{"mummy at (1, 2)", true, false, {1, 2}, true},
                          {"mummy out of range", true, false, {1.9f, 0.9f}, false},
                          {"marked bomb", false, true, {1.2f, 2.5f}, true},
                          {"second timer's bomb", false, false, {1.2f, 2.5f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BotMatch app(BotLevel::Hard);
        MummyAttack_Blue* bot = app.Blue();
        app.Put(bot, {0, 2.5f});
        app.Step();
        if (c.Mummy)
            app.StillMummyAt(c.Threat);
        else
            app.BombAt(c.Threat, c.Marked);
        app.Step();
        EXPECT_EQ(bot->IsRunFormMummy, c.Flees);
        if (c.Flees) {
            EXPECT_TRUE(app.Near(app.Goal(), -c.Threat)) << app.Goal().ToString();
        } else {
            EXPECT_TRUE(app.Near(app.Goal(), app.At(app.Red()))) << app.Goal().ToString();
        }
    }
}

// Fleeing lasts 3 s from the first sighting of a mummy that crossed the range for half a
// second; one that stays in range for 5 s keeps it fleeing until a frame after it goes.
TEST(MummyAttackBot, HowLongItFlees) {
    for (double stay : {0.5, 5.0}) {
        SCOPED_TRACE("in range for " + std::to_string(stay));
        BotMatch app(BotLevel::Hard);
        MummyAttack_Blue* bot = app.Blue();
        MummyAttack_Mummy* m = app.StillMummyAt({-40, 0});
        const double seen = engine::Time::NowPrecise() + 1.0 / 60;
        Vector2 threat;
        while (engine::Time::NowPrecise() < seen + stay - 1e-6) {
            threat = app.At(bot) + Vector2(1.2f, 0);
            app.Put(m, threat);
            app.Step();
            // A clear due at the end of a frame is undone by the next frame's scan.
            ASSERT_TRUE(app.Near(app.Goal(), -threat)) << app.Goal().ToString();
        }
        app.Put(m, {-40, 0});
        const double gone = engine::Time::NowPrecise();
        // Fleeing with nothing in range, it keeps the last mirror as its aim.
        ASSERT_TRUE(app.StepUntil(
            [&] {
                EXPECT_TRUE(!bot->IsRunFormMummy || app.Near(app.Goal(), -threat));
                return !bot->IsRunFormMummy;
            },
            4));
        const double until = engine::Time::NowPrecise();
        if (stay < 3) {
            EXPECT_NEAR(until - seen, 3, 2.5 / 60);
        } else {
            EXPECT_LE(until - gone, 2.5 / 60);
        }
    }
}

// Without a threat: Easy walks after the wandering point, never at red; Normal takes
// the point for 1.5 s, then red for 1.5 s, and so on; Hard walks at red.
TEST(MummyAttackBot, EachLevelWalksItsOwnWay) {
    for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
        SCOPED_TRACE(framework::ToString(level));
        BotMatch app(level);
        MummyAttack_Blue* bot = app.Blue();
        app.Put(app.Red(), {1.5f, -4});
        const double start = app.Hub().Last("OnNewGame")->GameTime;
        const float before = Vector2::Distance(app.At(bot), app.At(app.Red()));
        int atRed = 0, atPoint = 0, wrong = 0;
        while (engine::Time::NowPrecise() < start + 7.4) {
            app.Step();
            const Vector2 goal = app.Goal();
            const bool red = app.Near(goal, app.At(app.Red()));
            const bool point = app.Near(goal, app.At(app.Point()));
            atRed += red;
            atPoint += point;
            const double t = engine::Time::NowPrecise() - start;
            const double phase = std::fmod(t, 1.5);
            if (phase < 2.0 / 60 || phase > 1.5 - 2.0 / 60) continue;  // the flip's own frame
            const bool redTurn = static_cast<int>(t / 1.5) % 2 == 1;
            if (level == BotLevel::Easy) wrong += !point;
            if (level == BotLevel::Hard) wrong += !red;
            if (level == BotLevel::Normal) wrong += redTurn ? !red : !point;
        }
        EXPECT_EQ(wrong, 0);
        if (level == BotLevel::Easy) {
            EXPECT_EQ(atRed, 0);
        }
        if (level == BotLevel::Hard) {
            EXPECT_EQ(atPoint, 0);
            EXPECT_LT(Vector2::Distance(app.At(bot), app.At(app.Red())), before - 3)
                << "it closed in";
        }
        if (level == BotLevel::Normal) {
            EXPECT_GT(atRed * atPoint, 0);
        }
    }
}

// The wandering point takes a new goal every 2 s anywhere on the screen and moves there
// at half its speed, through obstacles; the Easy bot follows it round them.
TEST(MummyAttackBot, TheWanderingPointAndTheEasyBotAfterIt) {
    BotMatch app(BotLevel::Easy);
    MummyAttack_RandomPoint* point = app.Point();
    Vector2 goal = point->PointPosition;
    int goals = 0;
    float fastest = 0;
    Vector2 last = app.At(point);
    const float half = 5 * engine::Screen::Aspect();
    for (int f = 0; f < 600; ++f) {
        app.Step();
        fastest = std::max(fastest, Vector2::Distance(app.At(point), last) * 60);
        last = app.At(point);
        if (point->PointPosition != goal) {
            ++goals;
            goal = point->PointPosition;
            EXPECT_LE(std::fabs(goal.x), half + 1e-4f);
            EXPECT_LE(std::fabs(goal.y), 4.5f + 1e-4f);
        }
    }
    EXPECT_EQ(goals, 5);
    EXPECT_NEAR(fastest, 1.6f, 0.02f);
    EXPECT_LT(Vector2::Distance(app.At(app.Blue()), app.At(point)), 2.5f)
        << "the bot keeps after it";
}

// When the bot loses it stops for good; when red loses it walks on.
TEST(MummyAttackBot, AfterTheEnd) {
    for (SideEnum loser : {SideEnum::Blue, SideEnum::Red}) {
        SCOPED_TRACE("loser " + framework::ToString(loser));
        BotMatch app(BotLevel::Hard);
        app.Put(app.Red(), {1.5f, -4});
        app.Gm()->EndGame(loser);
        const Vector2 at = app.At(app.Blue());
        app.StepSeconds(1);
        if (loser == SideEnum::Blue) {
            EXPECT_EQ(app.Blue()->Agent->Speed, 0);
            EXPECT_EQ(app.Blue()->Agent->TurnRate, 0);
            EXPECT_EQ(app.At(app.Blue()), at);
        } else {
            EXPECT_GT(Vector2::Distance(app.At(app.Blue()), at), 1) << "it walks on";
        }
    }
}

// In a two-player match the blue joystick drives blue and the point stays still; a bot
// match later in the same run wanders as it should (the mode is read when play starts).
TEST(MummyAttackBot, NoneOfItInTwoPlayerMatches) {
    MummyAttackApp app;
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    EXPECT_TRUE(app.Find("BlueJoystick")->ActiveSelf());
    const Vector2 point = app.At(app.Point());
    app.Hold(testing::BlueFinger, {-1, 2}, {0, -0.5f});
    app.StepSeconds(1);
    EXPECT_LT(app.At(app.Blue()).y, 3.5f - 1.5f);
    EXPECT_EQ(app.At(app.Point()), point);
    EXPECT_FALSE(app.Blue()->Agent->Enabled());
    EXPECT_FALSE(app.Blue()->SelfCollider->IsTrigger());
    app.Lift(testing::BlueFinger);
    app.Gm()->EndGame(SideEnum::Red);
    ASSERT_TRUE(app.StepUntil(
        [] {
            return engine::SceneManager::GetActiveScene().name == framework::GameConfig::HOME_SCENE;
        },
        4));
    app.OpenGame(kMummyAttackScene);
    app.Hub().Clear();
    app.QuietArena();
    ASSERT_TRUE(app.StartBot(BotLevel::Easy));
    EXPECT_FALSE(app.Find("BlueJoystick")->ActiveSelf());
    EXPECT_TRUE(app.Blue()->SelfCollider->IsTrigger());
    const Vector2 from = app.At(app.Point());
    app.StepSeconds(1);
    EXPECT_GT(Vector2::Distance(app.At(app.Point()), from), 1.4f);
}

}  // namespace
}  // namespace games
