// The dinosaurs under their players' thumbs and the bot at each level: walking where the
// stick points, a hit, the return a second later, the end; the bot's flight from a new
// zone to its level's distance, its chase of the red dinosaur, its wandering.
#include <gtest/gtest.h>

#include <cmath>

#include "games/chase/meteorfall/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::Flat;
using testing::MeteorFallApp;

TEST(MeteorFallDinosaurs, WalksWhereTheStickPointsAndStopsWhenReleased) {
    MeteorFallApp app;
    ASSERT_TRUE(app.StartPvp());
    const Vector2 from = Flat(app.Red()->transform()->Position());
    app.Hold(testing::MeteorRedFinger, testing::kMeteorRedThumb, {0.3f, 0.3f});
    EXPECT_TRUE(app.Find("MeteorFall_Sticks/RedStickPicture")->ActiveSelf());
    app.StepSeconds(1);
    const Vector2 walked = Flat(app.Red()->transform()->Position()) - from;
    EXPECT_NEAR(walked.Magnitude(), 3, 0.15) << "3 units a second";
    EXPECT_NEAR(walked.x, walked.y, 0.05);
    EXPECT_NEAR(app.Red()->RotatioZ, 45, 0.5);
    EXPECT_NEAR(app.Red()->transform()->EulerAngles().z, 315, 0.5) << "turned clockwise";
    EXPECT_TRUE(app.Red()->IsWalking());
    app.Lift(testing::MeteorRedFinger);
    EXPECT_FALSE(app.Find("MeteorFall_Sticks/RedStickPicture")->ActiveSelf());
    const Vector2 stopped = Flat(app.Red()->transform()->Position());
    app.StepSeconds(0.2);
    EXPECT_LT((Flat(app.Red()->transform()->Position()) - stopped).Magnitude(), 0.06);
    EXPECT_FALSE(app.Red()->IsWalking()) << "the frames end at their next step";
    EXPECT_FALSE(app.Red()->CheckCoroutine);

    // Blue, in a two-player match, walks on its own stick just the same.
    app.Hold(testing::MeteorBlueFinger, testing::kMeteorBlueThumb, {0, -0.4f});
    const Vector2 blueFrom = Flat(app.Blue()->transform()->Position());
    app.StepSeconds(0.5);
    EXPECT_NEAR(Flat(app.Blue()->transform()->Position()).y - blueFrom.y, -1.5f, 0.1);
    EXPECT_NEAR(app.Blue()->transform()->EulerAngles().z, 180, 0.5);
}

// A hit takes the body's collider (no second hit before the return), shows the dead
// picture, and a second later the dinosaur is back at its start with a fresh collider.
TEST(MeteorFallDinosaurs, AHitAndTheReturnASecondLater) {
    for (bool red : {true, false}) {
        SCOPED_TRACE(red ? "red" : "blue");
        MeteorFallApp app;
        ASSERT_TRUE(app.StartPvp());
        app.BothAway();
        MeteorFall_Red* dino = red ? static_cast<MeteorFall_Red*>(app.Red()) : app.Blue();
        const Vector2 spot{1, red ? -1.0f : 1.0f};
        MeteorFallApp::Put(dino, spot);
        app.DropMeteor(spot);
        app.DropMeteor(spot + Vector2(0.2f, 0));  // a second one landing on it at once
        ASSERT_TRUE(app.StepUntil([&] { return dino->IsDead; }, 2));
        app.Step();
        EXPECT_EQ(dino->GetComponent<engine::CircleCollider2D>(), nullptr);
        EXPECT_EQ(dino->SelfCircleCollider2D, nullptr);
        EXPECT_EQ(dino->Speed, 0);
        EXPECT_EQ(dino->BodySpriteRenderer->GetSprite(), dino->DeadSprite);
        EXPECT_EQ(dino->HeadSpriteRenderer->GetSprite(), nullptr);
        EXPECT_EQ(red ? app.Gm()->RedScores : app.Gm()->BlueScores, 2) << "one life, not two";
        app.StepSeconds(0.8);
        EXPECT_TRUE(dino->IsDead);
        app.StepSeconds(0.25);
        EXPECT_FALSE(dino->IsDead);
        EXPECT_EQ(Flat(dino->transform()->Position()), Vector2(0, red ? -3.5f : 3.5f));
        EXPECT_NEAR(dino->transform()->EulerAngles().z, red ? 0 : 180, 1e-3);
        auto* body = dino->GetComponent<engine::CircleCollider2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body, dino->SelfCircleCollider2D);
        EXPECT_FLOAT_EQ(body->Radius(), 0.45f);
        EXPECT_EQ(dino->Speed, 3);
        EXPECT_EQ(dino->BodySpriteRenderer->GetSprite(), dino->InitBody);
        EXPECT_EQ(dino->HeadSpriteRenderer->GetSprite(), dino->InitHead);
    }
}

TEST(MeteorFallDinosaurs, TheLastDeadStaysDeadAndTheSticksGoStill) {
    MeteorFallApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Gm()->RedScores = 1;
    app.Hold(testing::MeteorBlueFinger, testing::kMeteorBlueThumb, {0.4f, 0});
    app.BothAway();
    MeteorFallApp::Put(app.Red(), {0, -1});
    app.DropMeteor({0, -1});
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 2));
    EXPECT_EQ(app.Winner(), "Blue");
    EXPECT_FALSE(app.Find("MeteorFall_Sticks/BlueStickPicture")->ActiveSelf());
    EXPECT_FALSE(app.BlueStick()->IsCanUseJoyStick);
    app.StepSeconds(1.5);
    EXPECT_TRUE(app.Red()->IsDead) << "its return was stopped";
    EXPECT_EQ(app.Blue()->Speed, 0);
    EXPECT_EQ(app.Blue()->SelfRigidbody2D->Velocity(), Vector2(0, 0));
    // A new touch after the end shows nothing and steers nothing.
    app.Lift(testing::MeteorBlueFinger);
    app.Touch(testing::MeteorRedFinger).DownWorld(testing::kMeteorRedThumb);
    app.Step(2);
    EXPECT_FALSE(app.Find("MeteorFall_Sticks/RedStickPicture")->ActiveSelf());
    EXPECT_EQ(app.RedStick()->NormalizeJoyStickDragVector, Vector2(0, 0));
}

TEST(MeteorFallDinosaurs, RedBumpingIntoBlueSoundsTheBump) {
    MeteorFallApp app;
    ASSERT_TRUE(app.StartPvp());
    MeteorFallApp::Put(app.Red(), {0, -0.5f});
    MeteorFallApp::Put(app.Blue(), {0, 0.5f});
    app.Hold(testing::MeteorRedFinger, testing::kMeteorRedThumb, {0, 0.4f});
    app.StepSeconds(0.3);
    EXPECT_EQ(app.CountSound("MeteorFall_Bump"), 1);
}

// Against the bot the blue stick hides and hears nothing; the bot's body is lighter.
TEST(MeteorFallBot, TheBlueStickIsOffAndTheBotWandersFromPlay) {
    MeteorFallApp app;
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVEButton"));
    ASSERT_TRUE(app.ClickButton("GameShell/HardModeSelection/SelfPopup/PlayButton"));
    app.StepSeconds(1);
    EXPECT_FALSE(app.Blue()->IsBotCanMove) << "idle during the countdown";
    EXPECT_FLOAT_EQ(app.Blue()->SelfRigidbody2D->Mass(), 0.5f);
    ASSERT_TRUE(app.WaitForPlay());
    EXPECT_FALSE(app.BlueStick()->gameObject()->ActiveSelf());
    EXPECT_TRUE(app.Blue()->IsBotCanMove);
    app.Hold(testing::MeteorBlueFinger, testing::kMeteorBlueThumb, {0.4f, 0});
    EXPECT_FALSE(app.Find("MeteorFall_Sticks/BlueStickPicture")->ActiveSelf());
    EXPECT_EQ(app.BlueStick()->NormalizeJoyStickDragVector, Vector2(0, 0));
    // Wandering: towards its newest point at full speed.
    app.StepSeconds(0.3);
    MeteorFall_Blue* bot = app.Blue();
    const Vector2 v = bot->SelfRigidbody2D->Velocity();
    EXPECT_NEAR(v.Magnitude(), 3, 0.01);
    EXPECT_GT(Vector2::Dot(v, bot->PointDirection), 0);
}

// From a new zone the bot flees until it is its level's distance from the zone's centre;
// a zone that appears farther off than that is fled for one frame only.
TEST(MeteorFallBot, FleesANewZoneToItsLevelsDistance) {
    for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
        SCOPED_TRACE(framework::ToString(level));
        MeteorFallApp app;
        ASSERT_TRUE(app.StartBot(level));
        MeteorFall_Blue* bot = app.Blue();
        MeteorFallApp::Put(app.Red(), {-30, 30});
        MeteorFallApp::Put(bot, {0, 0.5f});
        app.Step();
        bot->OnGetWarningZoneTransform({0, 0});
        app.Step();
        EXPECT_GT(bot->SelfRigidbody2D->Velocity().y, 2.9f) << "straight away from the zone";
        ASSERT_TRUE(app.StepUntil([&] { return !bot->IsSpawnWarningZone; }, 3));
        const float expected = bot->DistanceWarningZone[level];
        EXPECT_EQ(expected, level == BotLevel::Easy ? 2 : level == BotLevel::Normal ? 3 : 4);
        const float d = Flat(bot->transform()->Position()).Magnitude();
        EXPECT_GE(d, expected);
        EXPECT_LT(d, expected + 0.15f);

        MeteorFallApp::Put(bot, {0, 0});
        bot->OnGetWarningZoneTransform({0, -4.5f});
        app.Step();
        EXPECT_FALSE(bot->IsSpawnWarningZone) << "far enough already";
    }
}

// Every 7.5 s the bot chases red for 3 s, facing it at once; a new zone interrupts the
// chase, which goes on once the bot is far enough.
TEST(MeteorFallBot, ChasesRedEverySevenAndAHalfSeconds) {
    MeteorFallApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    MeteorFall_Blue* bot = app.Blue();
    // No meteors in the way.
    app.Spawner()->OnEndGame();
    app.Gm()->OnSpawnWarningZone.RemoveAll(app.Spawner());
    app.StepSeconds(7.4);
    EXPECT_FALSE(bot->IsTargetPlayer);
    MeteorFallApp::Put(bot, {1.5f, 2});
    app.StepSeconds(0.2);
    EXPECT_TRUE(bot->IsTargetPlayer);
    app.Step();
    const Vector2 toRed =
        Flat(app.Red()->transform()->Position()) - Flat(bot->transform()->Position());
    EXPECT_NEAR(Vector2::Angle(bot->SelfRigidbody2D->Velocity(), toRed), 0, 1);
    EXPECT_NEAR(bot->RotatioZ, std::atan2(toRed.x, toRed.y) * 57.29578f, 1);
    // A zone next to the bot: flight first, then the chase again.
    const Vector2 at = Flat(bot->transform()->Position());
    bot->OnGetWarningZoneTransform(at + Vector2(0.3f, 0));
    app.Step();
    EXPECT_LT(bot->SelfRigidbody2D->Velocity().x, -2.9f);
    ASSERT_TRUE(app.StepUntil([&] { return !bot->IsSpawnWarningZone; }, 2));
    app.Step();
    EXPECT_TRUE(bot->IsTargetPlayer);
    app.StepSeconds(3);
    EXPECT_FALSE(bot->IsTargetPlayer) << "3 s of chase";
}

}  // namespace
}  // namespace games
