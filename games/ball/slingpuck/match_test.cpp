// SlingPuck matches through the menu, as players play them: the pucks of the start,
// holding, pulling back and letting go, the aim between the band's strands, crossings
// that score once, the end at 5, the bot's straight shots, and the puck left in the gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input.h"
#include "games/ball/slingpuck/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::SlingPuckApp;

TEST(SlingPuckMatch, PlayStartsWithAPuckOnEachHalf) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SlingPuckApp app(seed);
        ASSERT_TRUE(app.StartPvp());
        EXPECT_EQ(app.Scores(), std::vector<std::string>{"0 0"});
        const float edge = 5 * engine::Screen::Aspect() - 0.45f;
        for (bool red : {true, false}) {
            SlingPuck_RedCoin* c = app.Puck(red);
            ASSERT_NE(c, nullptr);
            const Vector2 at = SlingPuckApp::Pos(c);
            EXPECT_LE(std::fabs(at.x), edge + 1e-4f);
            EXPECT_GE(std::fabs(at.y), 2 - 1e-4f);
            EXPECT_LE(std::fabs(at.y), 3 + 1e-4f);
            EXPECT_EQ(at.y < 0, red);
        }
    }
}

// Let go in the shooting zone (up to half a unit above the band), the puck flies at 20
// with the shot's sound; let go above it, it stays where it is, silent.
TEST(SlingPuckMatch, OnlyAPuckPulledBackFarEnoughIsShot) {
    struct Case {
        float y;
        bool shot;
    };
    for (const Case& c :
         {Case{-3.2f + 0.5f, true}, Case{-3.2f + 0.51f, false}, Case{-4.2f, true}}) {
        SlingPuckApp app;
        ASSERT_TRUE(app.StartPvp());
        app.Step();
        SlingPuck_RedCoin* puck = app.Puck(true);
        ASSERT_NE(puck, nullptr);
        app.Hold(1, SlingPuckApp::Pos(puck), {0, -0.3f});
        ASSERT_TRUE(puck->IsTouching);
        // Exactly where the finger left it (a finger's place goes through screen pixels).
        const Vector2 at{0.3f, c.y};
        app.Put(puck, at);
        puck->Target = SlingPuck_RedCoin::AimPoint(at, puck->SlingPosY + puck->Temp, puck->Ratio);
        app.Lift(1);
        EXPECT_EQ(puck->SelfRigidbody2D->Velocity().Magnitude() > 15, c.shot) << c.y;
        EXPECT_EQ(app.CountSound("SlingPuck_Shot"), c.shot ? 1 : 0) << c.y;
        if (!c.shot) {
            EXPECT_NEAR(SlingPuckApp::Pos(puck).y, c.y, 1e-3f);
        }
    }
}

// The aim is where the bisector of the strands meets the anchor line: straight back
// under the middle it is x = 0; off to one side it leans back toward the middle.
TEST(SlingPuckMatch, TheAimRunsBetweenTheStrands) {
    const float r = 0.5625f;
    float m = 0;
    Vector2 t = SlingPuck_RedCoin::AimPoint({0, -4}, -2.4f, r, &m);
    EXPECT_NEAR(m, 1, 1e-5f);
    EXPECT_NEAR(t.x, 0, 1e-5f);
    EXPECT_NEAR(t.y, -2.4f, 1e-5f);
    t = SlingPuck_RedCoin::AimPoint({-1.5f, -4}, -2.4f, r, &m);
    EXPECT_LT(m, 1);
    EXPECT_LT(t.x, 0);
    EXPECT_GT(t.x, -1.5f) << "toward the middle of the table";
    // Through the players' fingers: a pull straight back sends the puck straight up.
    SlingPuckApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Step();
    app.Pull(true, {0, -4});
    const Vector2 v = app.Puck(true)->SelfRigidbody2D->Velocity();
    EXPECT_NEAR(v.x, 0, 1e-3f);
    EXPECT_NEAR(v.y, 20, 0.5f);
}

// A finger that lands away from the puck takes nothing for its whole stroke; a held puck
// drags the band's middle behind it.
TEST(SlingPuckMatch, HoldingAndTheBand) {
    SlingPuckApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Step();
    SlingPuck_RedCoin* puck = app.Puck(true);
    const Vector2 at = SlingPuckApp::Pos(puck);
    app.Touch(1).DownWorld(at + Vector2(0.45f, 0));
    app.Step();
    app.Touch(1).MoveToWorld(at);
    app.Step();
    app.Touch(1).MoveToWorld({0, -4});
    app.Step();
    EXPECT_FALSE(puck->IsTouching);
    EXPECT_NEAR((SlingPuckApp::Pos(puck) - at).Magnitude(), 0, 1e-3f);
    app.Lift(1);
    app.Hold(1, at, Vector2(0.2f, -4) - at);
    EXPECT_TRUE(puck->IsTouching);
    const Vector2 middle = SlingPuckApp::Pos(app.Sling(true)->LineCenter);
    EXPECT_NEAR(middle.x, 0.2f, 1e-3f);
    EXPECT_NEAR(middle.y, -4 - 0.38f, 1e-3f) << "just behind the puck";
    app.Touch(1).MoveToWorld({0.2f, -5});
    app.Step();
    EXPECT_NEAR(SlingPuckApp::Pos(puck).y, -4.4f, 1e-3f) << "no farther back than the drag's range";
}

// A puck past the line on the other half scores once for its side, fades in a tenth of
// a second and goes; the scorer gets a new puck at once. A puck that bounces back off the
// middle wall counts for nothing and can be shot again.
TEST(SlingPuckMatch, ACrossingScoresOnce) {
    SlingPuckApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Step();
    SlingPuck_RedCoin* puck = app.Puck(true);
    app.Put(puck, {-2, -0.6f}, {0, 6});
    app.StepSeconds(0.5);
    EXPECT_EQ(app.Scores().size(), 1u) << "off the wall, no point";
    EXPECT_TRUE(puck->IsCanSpawn);
    app.Put(puck, {0, 0.4f}, {0, 3});
    ASSERT_TRUE(app.StepUntil([&] { return app.Scores().size() > 1; }, 1));
    EXPECT_EQ(app.Scores().back(), "1 0");
    EXPECT_EQ(app.CountSound("SlingPuck_Score"), 1);
    ASSERT_NE(app.Puck(true), nullptr) << "the scorer's new puck";
    EXPECT_NE(app.Puck(true), puck);
    app.StepSeconds(0.15);
    EXPECT_FALSE(puck->gameObject()->ActiveSelf()) << "faded and gone";
    EXPECT_EQ(app.Scores().size(), 2u);
}

// The fifth point wins: the result, every puck stopped, the score line as it stood.
TEST(SlingPuckMatch, TheFifthPointWins) {
    SlingPuckApp app;
    ASSERT_TRUE(app.StartPvp());
    for (int i = 0; i < 5; ++i) {
        app.Step();
        SlingPuck_RedCoin* puck = app.Puck(false);
        ASSERT_NE(puck, nullptr) << i;
        app.Put(puck, {0, -0.4f}, {0, -3});
        ASSERT_TRUE(
            app.StepUntil([&] { return app.Scores().size() == static_cast<size_t>(i + 2); }, 1))
            << i;
    }
    EXPECT_EQ(app.Scores().back(), "0 5");
    EXPECT_EQ(app.Winner(), "Blue");
    SlingPuck_RedCoin* red = app.Puck(true);
    app.Put(red, {0, 0.2f}, {0, 8});
    app.StepSeconds(1);
    EXPECT_NEAR(red->SelfRigidbody2D->Velocity().Magnitude(), 0, 1e-4f);
    EXPECT_NEAR(SlingPuckApp::Pos(red).y, 0.2f, 0.2f) << "stopped where it was";
    EXPECT_EQ(app.Scores().back(), "0 5");
    testing::ExpectResultPanelThenHome(app, "BLUE WIN");
}

// A puck that comes to rest in the gap beyond its player's reach, but not across, slides
// back toward its own side, where a finger reaches it.
TEST(SlingPuckMatch, APuckLeftInTheGapComesBackWithinReach) {
    SlingPuckApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Step();
    SlingPuck_RedCoin* puck = app.Puck(true);
    app.Put(puck, {0, 0.45f});
    app.StepSeconds(3);
    const Vector2 at = SlingPuckApp::Pos(puck);
    EXPECT_LT(at.y, 0.4f);
    EXPECT_TRUE(puck->IsCanSpawn);
    app.Touch(1).DownWorld({at.x, std::min(at.y, -0.02f)});
    app.Step();
    EXPECT_TRUE(puck->IsTouching);
}

// The bot pulls its puck to the middle of its end in its level's time and shoots it
// straight down; 1 s after every shot it takes it back.
TEST(SlingPuckBot, ShootsStraightDownAfterItsLevelsPull) {
    struct Case {
        BotLevel level;
        float pull;
    };
    for (const Case& c :
         {Case{BotLevel::Easy, 2}, Case{BotLevel::Normal, 1.5f}, Case{BotLevel::Hard, 1}}) {
        SlingPuckApp app;
        ASSERT_TRUE(app.StartBot(c.level));
        auto* bot = static_cast<SlingPuck_BlueCoin*>(app.Puck(false));
        ASSERT_NE(bot, nullptr);
        // Red's puck out of the way.
        app.Put(app.Puck(true), {-2.2f, -4});
        double shotAt = -1;
        for (int i = 0; i < 300 && shotAt < 0; ++i) {
            app.Step();
            if (bot->SelfRigidbody2D->Velocity().y < -15) shotAt = (i + 1) / 60.0;
        }
        const std::string level = framework::ToString(c.level);
        ASSERT_GT(shotAt, 0) << level;
        EXPECT_NEAR(shotAt, 1 + c.pull, 0.06) << level;
        EXPECT_NEAR(bot->SelfRigidbody2D->Velocity().x, 0, 1e-3f) << level;
        EXPECT_NEAR(SlingPuckApp::Pos(bot).x, 0, 0.01f) << level;
        EXPECT_GT(SlingPuckApp::Pos(bot).y, 4.3f) << level;
        EXPECT_EQ(app.CountSound("SlingPuck_Shot"), 0) << "the bot's shots are silent";
    }
}

// On a screen of 9 by 19.5 the walls stand just outside the view.
TEST(SlingPuckMatch, TheWallsFollowTheScreen) {
    SlingPuckApp app(1, 900, 1950);
    app.Step();
    EXPECT_NEAR(app.At("RightBorder").x, 5.0f * 900 / 1950 + 0.5f, 1e-4f);
    EXPECT_NEAR(app.At("LeftBorder").x, -(5.0f * 900 / 1950 + 0.5f), 1e-4f);
    EXPECT_NEAR(app.At("TopBorder").y, 5.5f, 1e-4f);
    EXPECT_NEAR(app.At("BottomBorder").y, -5.5f, 1e-4f);
}

// The how-to-play panel shows both bands over itself, red's middle pulled back with the
// puck in the first step; closing it hides them.
TEST(SlingPuckMatch, TheTutorialShowsBothBands) {
    SlingPuckApp app;
    app.Step();
    engine::GameObject* display = app.Find("SlingPuck_SlingTutorial/Display");
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->ActiveSelf());
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/TutorialButton"));
    app.Step();
    EXPECT_TRUE(display->ActiveSelf());
    auto* tutorial = app.Find<SlingPuck_SlingTutorial>("SlingPuck_SlingTutorial");
    const float before = tutorial->RedLineRenderer->GetPosition(1).y;
    app.StepSeconds(4.2);
    EXPECT_LT(tutorial->RedLineRenderer->GetPosition(1).y, before - 0.3f)
        << "the band follows the pull";
    EXPECT_NEAR(tutorial->BlueLineRenderer->GetPosition(1).y, 4, 1e-4f);
    ASSERT_TRUE(app.ClickButton("GameShell/TutorialPanel/SelfPopup/CloseButton"));
    app.Step();
    EXPECT_FALSE(display->ActiveSelf());
}

// A whole match against the bot through the menu: one result, its panel, home.
TEST(SlingPuckMatch, AWholeMatchAgainstTheBot) {
    SlingPuckApp app(5);
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 120));
    testing::ExpectResultPanelThenHome(app, testing::ResultText(app.Winner()));
}

}  // namespace
}  // namespace games
