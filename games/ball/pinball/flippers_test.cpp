// The pinball duel's flippers as the players' fingers work them (hold, quick tap, a
// release during the fall, two fingers, blue's mirrored quarters, blue's half against
// the bot) and the bot's reach zones, reaction time by level and hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time.h"
#include "games/ball/pinball/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::PinBallApp;

// Degrees the flipper stands from an angle.
float From(const PinBall_Stick* s, float angle) {
    return std::fabs(engine::Mathf::DeltaAngle(s->transform()->LocalEulerAngles().z, angle));
}
bool Raised(const PinBall_Stick* s) {
    return From(s, s->RotateAngle.z) < 0.01f;
}
bool Resting(const PinBall_Stick* s) {
    return From(s, s->FirstRotateAngle.z) < 0.01f;
}

enum class Pose { Resting, Rising, Up, Falling };
// What its flags say, the turns told apart by the way they head: a quick tap is caught
// while it rises, a release while it falls.
Pose PoseOf(const PinBall_Stick* s, float lastFromRest) {
    if (s->CanRotateUp) return Pose::Resting;
    if (s->CanRotateDown) return Pose::Up;
    return From(s, s->FirstRotateAngle.z) > lastFromRest ? Pose::Rising : Pose::Falling;
}

// Holding keeps a flipper up; a tap lifted while it rises still gives the whole rise and
// then the fall; two fingers raise both flippers of a side.
TEST(PinBallFlippers, HoldTapAndTwoFingers) {
    PinBallApp app;
    ASSERT_TRUE(app.StartPvp());
    PinBall_Stick* left = app.Stick("RedStickLeft");
    PinBall_Stick* right = app.Stick("RedStickRight");

    app.Press(1, true, true);
    app.StepSeconds(1);
    EXPECT_TRUE(Raised(left));
    EXPECT_EQ(PoseOf(left, 0), Pose::Up);
    EXPECT_TRUE(Resting(right));
    app.Touch(1).Up();
    app.StepSeconds(0.25);
    EXPECT_TRUE(Resting(left));
    EXPECT_EQ(PoseOf(left, 0), Pose::Resting);

    // A quick tap: down one frame, up the next.
    app.Press(1, true, false);
    app.Step();
    const float before = From(right, right->FirstRotateAngle.z);
    app.Touch(1).Up();
    app.Step();
    EXPECT_EQ(PoseOf(right, before), Pose::Rising);
    EXPECT_TRUE(right->RotateDownIfPossibile);
    bool reachedTop = false;
    for (int i = 0; i < 20; ++i) {
        app.Step();
        reachedTop = reachedTop || Raised(right);
    }
    EXPECT_TRUE(reachedTop);
    EXPECT_TRUE(Resting(right));
    EXPECT_FALSE(right->RotateDownIfPossibile);

    app.Press(1, true, true);
    app.Press(2, true, false);
    app.StepSeconds(0.3);
    EXPECT_TRUE(Raised(left));
    EXPECT_TRUE(Raised(right));
    app.Touch(1).Up();
    app.Touch(2).Up();
}

// A release that comes while its flipper falls stays pending, so the next raise drops
// back as soon as it is fully up, although the finger stays down.
TEST(PinBallFlippers, AReleaseDuringTheFallDropsTheNextRaise) {
    PinBallApp app;
    ASSERT_TRUE(app.StartPvp());
    PinBall_Stick* left = app.Stick("RedStickLeft");
    app.Press(1, true, true);
    app.StepSeconds(0.3);
    app.Touch(1).Up();
    app.Step();
    const float before = From(left, left->FirstRotateAngle.z);
    app.Step();
    ASSERT_EQ(PoseOf(left, before), Pose::Falling);
    left->RequestRotateDown();  // a second lift heard while it falls
    EXPECT_TRUE(left->RotateDownIfPossibile);
    app.StepSeconds(0.3);
    app.Press(1, true, true);
    bool wasUp = false;
    for (int i = 0; i < 24; ++i) {
        app.Step();
        wasUp = wasUp || Raised(left);
    }
    EXPECT_TRUE(wasUp);
    EXPECT_TRUE(Resting(left)) << "fell back while the finger stayed down";
    app.Touch(1).Up();
}

// On both sides the quarter on the screen's left works the side's StickLeft: for blue
// that is its own right quarter, as it faces the other way.
TEST(PinBallFlippers, BluesMirroredQuartersWorkTheFlipperOnTheirSideOfTheScreen) {
    PinBallApp app;
    ASSERT_TRUE(app.StartPvp());
    PinBall_Stick* left = app.Stick("BlueStickLeft");
    PinBall_Stick* right = app.Stick("BlueStickRight");
    EXPECT_EQ(app.Blue()->StickLeft, left);
    EXPECT_LT(left->transform()->Position().x, 0);
    app.Press(2, false, true);
    app.StepSeconds(0.3);
    EXPECT_TRUE(Raised(left));
    EXPECT_TRUE(Resting(right));
    app.Touch(2).Up();
    app.Press(2, false, false);
    app.StepSeconds(0.3);
    EXPECT_TRUE(Raised(right));
    app.Touch(2).Up();
}

// Against the bot, fingers on the blue half move nothing, not even a lift that comes
// while the bot holds a flipper up.
TEST(PinBallFlippers, BluesHalfMovesNothingAgainstTheBot) {
    PinBallApp app;
    ASSERT_TRUE(app.StartBotAndServe(BotLevel::Normal));
    app.HoldBall({0, 0});
    PinBall_Stick* left = app.Stick("BlueStickLeft");
    PinBall_Stick* right = app.Stick("BlueStickRight");
    app.Press(2, false, true);
    app.Press(3, false, false);
    app.StepSeconds(0.4);
    EXPECT_TRUE(Resting(left));
    EXPECT_TRUE(Resting(right));
    left->RequestRotateUp();
    app.StepSeconds(0.2);
    ASSERT_TRUE(Raised(left));
    app.Touch(2).Up();
    app.Step();
    EXPECT_FALSE(left->RotateDownIfPossibile);
    EXPECT_TRUE(Raised(left));
    app.Touch(3).Up();
}

// Counts the bot's hits (a flipper leaving its rest) while the ball is held at `at` for
// `seconds`.
struct Hits {
    int Left = 0, Right = 0;
    double First = -1;  // seconds into the stay when the first hit came
};
Hits HoldThere(PinBallApp& app, engine::Vector2 at, double seconds) {
    PinBall_Stick* left = app.Stick("BlueStickLeft");
    PinBall_Stick* right = app.Stick("BlueStickRight");
    app.HoldBall(at);
    Hits h;
    bool wasLeft = !left->CanRotateUp, wasRight = !right->CanRotateUp;
    const double from = engine::Time::NowPrecise();
    while (engine::Time::NowPrecise() - from < seconds - 1e-6) {
        app.Step();
        const bool l = !left->CanRotateUp, r = !right->CanRotateUp;
        if (l && !wasLeft) ++h.Left;
        if (r && !wasRight) ++h.Right;
        if ((l && !wasLeft) || (r && !wasRight))
            if (h.First < 0) h.First = engine::Time::NowPrecise() - from;
        wasLeft = l;
        wasRight = r;
    }
    return h;
}

struct ZoneCase {
    BotLevel Level;
    float Delay;
};
class PinBallBot : public ::testing::TestWithParam<ZoneCase> {};

// The bot hits when the ball has spent its level's delay in a reach zone since its last
// hit, adding up the time across visits; the side follows the ball's side; the middle
// band and the rest of the table get nothing.
TEST_P(PinBallBot, HitsOnceTheBallHasSpentItsDelayInAZone) {
    const ZoneCase& c = GetParam();
    PinBallApp app;
    ASSERT_TRUE(app.StartBotAndServe(c.Level));
    EXPECT_FLOAT_EQ(app.Blue()->LevelBot, c.Delay);
    HoldThere(app, {0, 0}, 0.5);  // let the serve's flippers settle

    // Out of reach: the middle band near the goal, below the zones, beside red's goal.
    for (engine::Vector2 at : {engine::Vector2(0.05f, 3.5f), engine::Vector2(-0.09f, 4.0f),
                               engine::Vector2(-1, 2.9f), engine::Vector2(1, -3.5f)}) {
        const Hits h = HoldThere(app, at, 1.0);
        EXPECT_EQ(h.Left + h.Right, 0) << at.x << ", " << at.y;
    }
    if (c.Delay == 0) {
        // Hard: a hit on the first frame in a zone, and again as soon as the flipper rests.
        const Hits h = HoldThere(app, {-1, 3.5f}, 1.0);
        EXPECT_NEAR(h.First, 1.0 / 60, 1e-3);
        EXPECT_GE(h.Left, 4);
        EXPECT_EQ(h.Right, 0);
        const Hits r = HoldThere(app, {1, 4.3f}, 0.3);
        EXPECT_EQ(r.Left, 0);
        EXPECT_GE(r.Right, 1);
        return;
    }
    // Three fifths of the delay in the left zone, a second away, then the rest: one left
    // hit, when the total reaches the delay.
    HoldThere(app, {-1, -2}, 0.5);  // the time count starts afresh after a hit
    app.Blue()->CountTime = 0;
    const Hits first = HoldThere(app, {-1, 3.2f}, 0.6 * c.Delay);
    EXPECT_EQ(first.Left + first.Right, 0);
    HoldThere(app, {-1, 0}, 1.0);
    const Hits second = HoldThere(app, {-1, 3.2f}, 0.4 * c.Delay + 0.05);
    EXPECT_EQ(second.Left, 1);
    EXPECT_EQ(second.Right, 0);
    EXPECT_NEAR(second.First, 0.4 * c.Delay, 1.5 / 60);
    // On the right the right flipper.
    const Hits right = HoldThere(app, {1.2f, 4.0f}, c.Delay + 0.1);
    EXPECT_EQ(right.Right, 1);
    EXPECT_EQ(right.Left, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, PinBallBot,
                         ::testing::Values(ZoneCase{BotLevel::Easy, 0.5f},
                                           ZoneCase{BotLevel::Normal, 0.2f},
                                           ZoneCase{BotLevel::Hard, 0}),
                         [](const auto& info) { return framework::ToString(info.param.Level); });

}  // namespace
}  // namespace games
