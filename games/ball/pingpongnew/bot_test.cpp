// The arc table tennis bot: where it meets red's shot, how often it aims at each part of
// red's half at each level, where its pad waits before the swing, that its returns land
// where it aimed, its serve, and its way home.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/time.h"
#include "games/ball/pingpongnew/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using framework::SideEnum;
using testing::PingpongNewApp;

// A bot match with play started: the bot is on the blue pad.
PingpongNew_Bot* StartBot(PingpongNewApp& app, BotLevel level) {
    if (!app.StartBot(level)) return nullptr;
    return app.Bot();
}

// The meeting point: the bounce plus three tenths of the rest of the way to the first of
// the home line and the view's side edge (a ball crossing slowly sideways counts only the
// home line), or four fifths of the way when it would get there before its bounce; its
// height kept between 0.4 of the view's half height and 0.8 short of its top.
TEST(PingpongNewBot, MeetsTheBallAfterItsBounceOrShortOfTheLineItCrosses) {
    struct Case {
        const char* Name;
        Vector2 At, Velocity;
        float Time;
        Vector2 Target;
    };
    const Case cases[] = {
        {"slow sideways: the home line alone",
         {0, -5},
         {0.05f, 8},
         1 + 0.3f * (11.88f / 8 - 1),
         {0.05f * 1.14550f, -5 + 8 * 1.14550f}},
        {"the side edge before the bounce", {0, -5}, {8, 4.4f}, 0.8f * 4.5f / 8, {8 * 0.45f, 3.2f}},
        {"after the bounce, toward the home line",
         {1, -6},
         {-2, 8},
         1 + 0.3f * (12.88f / 8 - 1),
         {1 - 2 * 1.183f, -6 + 8 * 1.183f}},
    };
    PingpongNewApp app;
    PingpongNew_Bot* bot = StartBot(app, BotLevel::Normal);
    ASSERT_NE(bot, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        app.Ball()->transform()->SetLocalPosition({c.At.x, c.At.y, 0});
        app.Ball()->FlyVelocity = {c.Velocity.x, c.Velocity.y, 0};
        bot->CalculateBallTargetPos();
        EXPECT_NEAR(bot->BallFlyTimeToTarget, c.Time, 1e-3f);
        EXPECT_NEAR(bot->BallTargetPos.x, c.Target.x, 2e-3f);
        EXPECT_NEAR(bot->BallTargetPos.y, c.Target.y, 2e-3f);
    }
}

// The swing that lands the return at the aim after 2 x FlyUpTime, within the ball's
// speed limits; the pad waits behind the meeting point by a fifth of a second of it,
// kept in the view and never below 5 (it jumps to 6), until a fifth of a second before
// the meeting, which may be at once.
TEST(PingpongNewBot, SwingsToTheAimFromBehindTheMeetingPoint) {
    struct Case {
        const char* Name;
        Vector2 Target, Aim;
        float Time;
        Vector2 Swing, Wait;
    };
    const float k = 6.6f / std::sqrt(3.2f * 3.2f + 5.5f * 5.5f);
    const Case cases[] = {
        {"cut to the most speed; waits behind",
         {1, 6.5f},
         {1, -3},
         1.2f,
         {0, -8.8f + 7},
         {1, 6.5f + 0.2f * 1.8f}},
        {"raised to the least; a wait off the view and too low",
         {-4.2f, 3.5f},
         {-1, -2},
         0.1f,
         {3.2f * k, -5.5f * k + 7},
         {-4.5f, 6}},
    };
    PingpongNewApp app;
    PingpongNew_Bot* bot = StartBot(app, BotLevel::Normal);
    ASSERT_NE(bot, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        bot->BallTargetPos = c.Target;
        bot->BallFlyTimeToTarget = c.Time;
        bot->HitPosOnRedSide = c.Aim;
        app.Ball()->FlyVelocity = {0, 7, 0};  // red's shot
        const Vector2 swing = bot->GetPadVelocityBeforeCollision();
        EXPECT_NEAR(swing.x, c.Swing.x, 1e-3f);
        EXPECT_NEAR(swing.y, c.Swing.y, 1e-3f);
        bot->Pad->SetVelocityForBotPad(swing);
        bot->CalculatePadTarget();
        EXPECT_NEAR(bot->PadPosStep_1.x, c.Wait.x, 1e-3f);
        EXPECT_NEAR(bot->PadPosStep_1.y, c.Wait.y, 1e-3f);
        EXPECT_FLOAT_EQ(bot->PadMoveTimeStep_1, c.Time - 0.2f);
        EXPECT_FLOAT_EQ(bot->PadMoveTimeStep_2, 0.2f);
    }
}

class PingpongNewBotAim : public ::testing::TestWithParam<std::pair<BotLevel, std::vector<int>>> {};

// Out of ten: far corner (on the side the ball travels to), near corner, middle, and
// beside the table (a point for red): 0/0/6/4 at Easy, 1/1/5/3 at Normal, 2/2/4/2 at Hard.
TEST_P(PingpongNewBotAim, AimsAtRedsHalfByItsLevelsWeights) {
    const auto& [level, tenths] = GetParam();
    PingpongNewApp app(9);
    PingpongNew_Bot* bot = StartBot(app, level);
    ASSERT_NE(bot, nullptr);
    app.Ball()->FlyVelocity = {2, 7, 0};  // toward the right
    const float W = bot->TableHalfWidth, H = bot->TableHalfHeight;
    int counts[4] = {0, 0, 0, 0};
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        bot->CalculatePosOnOpponentSide();
        const Vector2 p = bot->HitPosOnRedSide;
        const float ax = std::fabs(p.x);
        if (ax >= 1.1f * W) {
            EXPECT_LE(ax, 1.35f * W + 1e-4f);
            EXPECT_GE(p.y, -1.2f * H - 1e-4f);
            EXPECT_LE(p.y, -0.6f * H + 1e-4f);
            ++counts[3];
        } else if (ax <= 0.5f * W) {
            EXPECT_GE(p.y, -0.9f * H - 1e-4f);
            EXPECT_LE(p.y, -0.3f * H + 1e-4f);
            ++counts[2];
        } else {
            EXPECT_LE(ax, 0.9f * W + 1e-4f);
            EXPECT_GE(p.y, -0.9f * H - 1e-4f);
            EXPECT_LE(p.y, -0.5f * H + 1e-4f);
            ++counts[p.x > 0 ? 0 : 1];
        }
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(static_cast<double>(counts[k]) / draws, tenths[static_cast<size_t>(k)] / 10.0,
                    0.03)
            << k;
}

INSTANTIATE_TEST_SUITE_P(Levels, PingpongNewBotAim,
                         ::testing::Values(std::pair{BotLevel::Easy, std::vector<int>{0, 0, 6, 4}},
                                           std::pair{BotLevel::Normal,
                                                     std::vector<int>{1, 1, 5, 3}},
                                           std::pair{BotLevel::Hard, std::vector<int>{2, 2, 4, 2}}),
                         [](const auto& info) { return framework::ToString(info.param.first); });

// Red serves straight, over and over; the bot meets each serve after its bounce and
// sends it on to its aim: from where its pad met the ball, the return travels what the
// aim lay from the planned meeting point (its swing is what the ball reads, whatever the
// pad's real movement), and then heads home in half a second. The bot serves only the
// points blue serves, from its home line straight toward red, at the least speed.
TEST(PingpongNewBot, ReturnsLandWhereItAimedAndItServesOnlyBluesPoints) {
    PingpongNewApp app(4);
    PingpongNew_Bot* bot = StartBot(app, BotLevel::Hard);
    ASSERT_NE(bot, nullptr);
    PingpongNew_Ball* ball = app.Ball();
    app.Gm()->WinScore = 100;  // red wins a point only when a return goes beside the table
    int checked = 0, served = 0;
    for (int point = 0; point < 60 && (served < 2 || checked < 5); ++point) {
        SCOPED_TRACE(point);
        if (ball->CurrentTurn == SideEnum::Blue) {
            // Blue's serve: from its home through the ball.
            const int hits = app.CountSound("PingpongNew_Pad");
            ASSERT_TRUE(app.StepUntil([&] { return app.CountSound("PingpongNew_Pad") > hits; }, 1));
            EXPECT_LT(ball->FlyVelocity.y, 0);
            EXPECT_NEAR(Vector2(ball->FlyVelocity.x, ball->FlyVelocity.y).Magnitude(),
                        ball->MinVelocity, 1e-3f);
            // Its sideways part is at most 2 x 0.2, raised with the rest to the least speed.
            EXPECT_LE(std::fabs(ball->FlyVelocity.x),
                      0.4f * ball->MinVelocity / ball->MinVelocityY + 1e-3f);
            ++served;
            app.Hold(true, {-3.5f, -7.5f});  // red lets it go
            ASSERT_TRUE(app.UntilPoint());
            app.Lift(true);
            ASSERT_TRUE(app.UntilServe());
            continue;
        }
        // Red's serve: the bot stays home meanwhile.
        EXPECT_NEAR(app.PadAt(false).y, bot->PadStartPositionY, 0.05f);
        ASSERT_TRUE(app.Swing(true, {0, -1.2f}, 9));
        app.Hold(true, {-3.5f, -7.5f});
        const Vector2 aim = bot->HitPosOnRedSide, meet = bot->BallTargetPos;
        const int hits = app.CountSound("PingpongNew_Pad");
        const bool hit =
            app.StepUntil([&] { return app.CountSound("PingpongNew_Pad") > hits; }, 2.5);
        if (hit) {
            const Vector2 from = app.BallAt();
            const Vector2 u{ball->FlyVelocity.x, ball->FlyVelocity.y};
            const float s = (aim - meet).Magnitude() / ball->FlyUpTime * 0.5f;
            // Only where the speed limits allow, and the forward minimum does not bind.
            if (s >= ball->MinVelocity && s <= ball->MaxVelocity && -u.y > ball->MinVelocityY) {
                const int landings = app.CountSound("PingpongNew_Table");
                ASSERT_TRUE(app.StepUntil(
                    [&] { return app.CountSound("PingpongNew_Table") > landings; }, 1.5));
                const Vector2 travelled = app.BallAt() - from;
                EXPECT_NEAR(travelled.x, (aim - meet).x, 0.15f);
                EXPECT_NEAR(travelled.y, (aim - meet).y, 0.15f);
                ++checked;
            }
            const double hitAt = engine::Time::NowPrecise();
            ASSERT_TRUE(app.StepUntil(
                [&] {
                    return (app.PadAt(false) - Vector2(0, bot->PadStartPositionY)).Magnitude() <
                           1e-3f;
                },
                1));
            EXPECT_LE(engine::Time::NowPrecise() - hitAt, 0.5 + 1.5 / 60);
        }
        ASSERT_TRUE(app.UntilPoint());
        app.Lift(true);
        ASSERT_TRUE(app.UntilServe());
    }
    EXPECT_GE(checked, 5);
    EXPECT_GE(served, 2);
}

}  // namespace
}  // namespace games
