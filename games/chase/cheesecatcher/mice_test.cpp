// The mice under their players' thumbs and the bot at each level: eating within reach
// (strictly), the robot's one-second stun that no second bump lengthens, standing still
// after the end, the bot's choice of target and its silent eating.
#include <gtest/gtest.h>

#include <cmath>

#include "games/chase/cheesecatcher/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::CheeseCatcherApp;

TEST(CheeseCatcherMice, RunsWhereTheStickPoints) {
    CheeseCatcherApp app;
    ASSERT_TRUE(app.StartPvp());
    app.RobotAway();
    const Vector2 from = app.At("RedMouse");
    app.Hold(testing::CheeseRedFinger, testing::kCheeseRedThumb, {-0.3f, 0});
    app.StepSeconds(0.5);
    EXPECT_NEAR(app.At("RedMouse").x - from.x, -1.5f, 0.1);
    EXPECT_NEAR(app.Red()->RotatioZ, -90, 0.5);
    EXPECT_NEAR(app.Red()->transform()->EulerAngles().z, 90, 0.5);
    EXPECT_TRUE(app.Red()->IsWalking());
    // Blue in a two-player match: its own stick, its rotation held by its body.
    app.Hold(testing::CheeseBlueFinger, testing::kCheeseBlueThumb, {0, -0.3f});
    const Vector2 blueFrom = app.At("BlueMouse");
    app.StepSeconds(0.5);
    EXPECT_NEAR(app.At("BlueMouse").y - blueFrom.y, -1.5f, 0.1);
    EXPECT_TRUE(app.Blue()->Rigidbody2D->FreezeRotation());
    app.Lift(testing::CheeseRedFinger);
    app.StepSeconds(0.2);
    EXPECT_FALSE(app.Red()->IsWalking());
}

// Exactly EatRange from the cheese is not close enough; a hair closer is.
TEST(CheeseCatcherMice, EatsOnlyWithinItsReach) {
    for (float gap : {0.8f, 0.79f}) {
        SCOPED_TRACE(gap);
        CheeseCatcherApp app;
        ASSERT_TRUE(app.StartPvp());
        app.RobotAway();
        CheeseCatcherApp::Put(app.Blue(), {2, 4});
        const Vector2 c = app.CheeseAt();
        CheeseCatcherApp::Put(app.Red(), {c.x, c.y + (c.y > 0 ? -gap : gap)});
        app.Step(3);
        EXPECT_EQ(app.Gm()->ScoreRed, gap < 0.8f ? 1 : 0);
        EXPECT_EQ(app.CheeseOnField(), gap >= 0.8f);
    }
}

// A bump into the robot stands the mouse still for a second, its stick pushed or not; a
// second bump during it changes nothing. Red's bumps sound, the bot's do not.
TEST(CheeseCatcherMice, TheRobotStunsForOneSecond) {
    CheeseCatcherApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    CheeseCatcher_VaccumRobot* robot = app.Robot();
    robot->Speed = 0;
    CheeseCatcherApp::Put(robot, {0, -1});
    CheeseCatcherApp::Put(app.Red(), {0, -2});
    CheeseCatcherApp::Put(app.Blue(), {2, 4});
    app.Hold(testing::CheeseRedFinger, testing::kCheeseRedThumb, {0, 0.4f});
    ASSERT_TRUE(app.StepUntil([&] { return app.Red()->IsStun; }, 1));
    EXPECT_EQ(app.CountSound("CheeseCatcher_Vacuum"), 1);
    EXPECT_TRUE(app.Find("RedMouse/StunEf")->ActiveSelf());
    EXPECT_EQ(app.Red()->RedMouse->GetSprite(), app.Red()->Stun);
    const Vector2 stunnedAt = app.At("RedMouse");
    app.StepSeconds(0.5);
    EXPECT_LT(Vector2::Distance(app.At("RedMouse"), stunnedAt), 0.1f) << "the stick is pushed";
    // Bump again half-way through (away, then onto the robot).
    CheeseCatcherApp::Put(app.Red(), {0, -2.5f});
    app.Step(2);
    CheeseCatcherApp::Put(app.Red(), {0, -1.81f});
    app.StepSeconds(0.35);
    EXPECT_TRUE(app.Red()->IsStun);
    app.Lift(testing::CheeseRedFinger);
    app.StepSeconds(0.15);
    EXPECT_FALSE(app.Red()->IsStun) << "not lengthened";
    EXPECT_FALSE(app.Find("RedMouse/StunEf")->ActiveSelf());
    EXPECT_EQ(app.Red()->RedMouse->GetSprite(), app.Red()->Normal);

    // The bot's bump: stunned as long, and silent.
    EXPECT_EQ(app.CountSound("CheeseCatcher_Vacuum"), 2) << "each bump sounds";
    const int sounds = app.CountSound("CheeseCatcher_Vacuum");
    CheeseCatcherApp::Put(app.Red(), {-2, -4});
    CheeseCatcherApp::Put(robot, {2, 2});
    app.Blue()->transform()->SetEulerAngles({0, 0, 0});
    CheeseCatcherApp::Put(app.Blue(), {2, 1});
    ASSERT_TRUE(app.StepUntil([&] { return app.Blue()->IsStun; }, 1));
    EXPECT_EQ(app.CountSound("CheeseCatcher_Vacuum"), sounds);
    app.Step();
    EXPECT_EQ(app.Blue()->Rigidbody2D->Velocity(), Vector2(0, 0));
}

TEST(CheeseCatcherMice, BothStandStillAfterTheEnd) {
    CheeseCatcherApp app;
    ASSERT_TRUE(app.StartPvp());
    app.RobotAway();
    app.Hold(testing::CheeseBlueFinger, testing::kCheeseBlueThumb, {0.3f, 0});
    app.Gm()->ScoreRed = kCheeseCatcherWinScore - 1;
    CheeseCatcherApp::Put(app.Red(), app.CheeseAt());
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 1));
    const Vector2 blue = app.At("BlueMouse");
    app.StepSeconds(0.5);
    EXPECT_EQ(app.At("BlueMouse"), blue);
    EXPECT_TRUE(app.Red()->IsEndGame);
    EXPECT_EQ(app.Blue()->SpeedMouse, 0);
}

// With a cheese on the field the bot heads for it 6 frames in 10 and for its wander point
// otherwise, at every level; without one, for the red mouse 2, 4 or 6 in 10 by level.
TEST(CheeseCatcherBot, HowOftenItHeadsForEachTarget) {
    CheeseCatcherApp app;
    CheeseCatcher_BlueMouse* bot = app.Blue();
    const Vector2 cheese{1, 0}, red{0, 1}, point{-1, 0};
    struct Case {
        BotLevel Level;
        bool Cheese;
        int ToCheese, ToRed;
    };
    for (const Case& c : {Case{BotLevel::Easy, true, 6, 0}, Case{BotLevel::Hard, true, 6, 0},
                          Case{BotLevel::Easy, false, 0, 2}, Case{BotLevel::Normal, false, 0, 4},
                          Case{BotLevel::Hard, false, 0, 6}}) {
        framework::GameConfig::SetBotLevel(c.Level);
        bot->IsCheeseSpawn = c.Cheese;
        int toCheese = 0, toRed = 0, toPoint = 0;
        for (int d = 0; d < 10; ++d) {
            const Vector2 t = bot->BotTarget(d, cheese, red, point);
            toCheese += t == cheese;
            toRed += t == red;
            toPoint += t == point;
        }
        EXPECT_EQ(toCheese, c.ToCheese);
        EXPECT_EQ(toRed, c.ToRed);
        EXPECT_EQ(toPoint, 10 - c.ToCheese - c.ToRed);
    }
}

// The bot runs forward at full speed all the time, turns towards the cheese, and eats
// it without a sound.
TEST(CheeseCatcherBot, RunsForwardTurnsToTheCheeseAndEatsSilently) {
    CheeseCatcherApp app(3);
    ASSERT_TRUE(app.StartBot(BotLevel::Hard));
    app.RobotAway();
    CheeseCatcher_BlueMouse* bot = app.Blue();
    EXPECT_FALSE(app.BlueStick()->IsCanUseJoyStick);
    app.StepSeconds(0.3);
    const engine::Vector3 up = bot->transform()->Up();
    EXPECT_NEAR(Vector2::Distance(bot->Rigidbody2D->Velocity(), Vector2(up.x, up.y) * 3), 0, 0.05);
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->ScoreBlue > 0; }, 30));
    EXPECT_EQ(app.CountSound("CheeseCatcher_Eat"), 0);
    EXPECT_TRUE(bot->IsWalking());
}

}  // namespace
}  // namespace games
