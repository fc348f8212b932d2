// The keep-away bot: its passers' delay at each level and their pass away from the red
// ghost's quarter, silent; two contacts making two passes, with the ball kept on the
// field; its ghost standing, then chasing the ball or the point a red pass names; and
// blue touches that move nothing against it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input.h"
#include "engine/time.h"
#include "games/chase/piggyinthemiddle/test_field.h"
#include "games/common/side_walls.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::PiggyField;
using testing::Way;

constexpr const char* kShot = "PiggyInTheMiddle_Shot";
constexpr const char* kCatch = "PiggyInTheMiddle_CollisionWithGhost";

// Steps until the ball leaves its holder's hands; the seconds it rested there.
double RestInHands(PiggyField& f) {
    const double from = engine::Time::NowPrecise();
    EXPECT_TRUE(f.App.StepUntil([&] { return f.BallVelocity().SqrMagnitude() > 0; }, 3));
    return engine::Time::NowPrecise() - from;
}

struct DelayCase {
    BotLevel Level;
    double Seconds;
};
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << framework::ToString(c.Level);
}
class PiggyInTheMiddleBotDelay : public ::testing::TestWithParam<DelayCase> {};

// The ball rests in a bot passer's hands for the level's delay, then goes without a sound;
// so again at the next passer.
TEST_P(PiggyInTheMiddleBotDelay, TheBallRestsInABotPassersHandsForTheLevelsDelay) {
    PiggyField f;
    ASSERT_TRUE(f.StartBot(GetParam().Level));
    f.Park(f.RedGhost);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_NEAR(RestInHands(f), GetParam().Seconds, 2.5 / 60) << "pass " << pass;
        ASSERT_TRUE(f.HeldWithin(1.2));
    }
    EXPECT_EQ(f.App.CountSound(kShot), 0);
}

INSTANTIATE_TEST_SUITE_P(PiggyInTheMiddle, PiggyInTheMiddleBotDelay,
                         ::testing::Values(DelayCase{BotLevel::Easy, 1.25},
                                           DelayCase{BotLevel::Normal, 1.0},
                                           DelayCase{BotLevel::Hard, 0.75}),
                         [](const auto& info) {
                             return std::string(framework::ToString(info.param.Level));
                         });

// The red ghost's quarter picks the pass: a passer at an end (off the across axis) takes
// entry a, one at a side entry b, the middle lines counting as the positive side. With
// the ways as blue sees them, the ball goes away from the ghost.
TEST(PiggyInTheMiddleBot, PassesAwayFromTheRedGhostsQuarter) {
    PiggyField f;
    ASSERT_TRUE(f.StartBot(BotLevel::Hard));
    struct Case {
        Vector2 Ghost;
        size_t A, B;  // DirectionList entries: 0 left, 1 right, 2 top, 3 down
    };
    const Case cases[] = {{{0.6f, 0.6f}, 1, 2},  {{-0.6f, 0.6f}, 0, 2}, {{-0.6f, -0.6f}, 0, 3},
                          {{0.6f, -0.6f}, 1, 3}, {{0, 0}, 1, 2},        {{0, -0.6f}, 1, 3},
                          {{-0.6f, 0}, 0, 2},    {{0.6f, 0.6f}, 1, 2}};
    for (const Case& c : cases) {
        const std::string what = c.Ghost.ToString();
        ASSERT_TRUE(f.HeldWithin(1.2)) << what;
        auto* holder = dynamic_cast<PiggyInTheMiddle_BluePlayer*>(f.Holder());
        ASSERT_NE(holder, nullptr) << what;
        f.RedGhost->transform()->SetPosition({c.Ghost.x, c.Ghost.y, 0});
        RestInHands(f);
        const Vector2 at(holder->transform()->Position());
        const size_t entry = at.x == 0 ? c.A : c.B;
        ASSERT_EQ(holder->DirectionList.size(), 4u);
        EXPECT_EQ(holder->Direction, holder->DirectionList[entry]) << what;
        EXPECT_NEAR((f.BallVelocity() - holder->DirectionList[entry] * 3).Magnitude(), 0, 1e-4f)
            << what;
        // Away from the ghost: to the side of the field it is not on.
        const Vector2 to = at + holder->DirectionList[entry] * 3;
        if (at.x == 0)
            EXPECT_EQ(to.x < 0, c.Ghost.x >= 0) << what;
        else
            EXPECT_EQ(to.y < 0, c.Ghost.y >= 0) << what;
        f.App.Step();
    }
    EXPECT_EQ(f.App.GameOvers(), 0);
}

// Anything entering a bot passer starts a pass of its own, without asking whether it
// holds the ball: the red ghost brushing past a passer that has just passed starts a
// second pass, which sends the ball on from the next passer's hands with the first one's
// vector, where no passer stands. The ball bounces off the walls and stays on the field.
TEST(PiggyInTheMiddleBot, ASecondContactSendsTheBallOnAndItStaysOnTheField) {
    PiggyField f;
    ASSERT_TRUE(f.StartBot(BotLevel::Easy));
    PiggyInTheMiddle_RedPlayer* first = f.Holder();
    const Vector2 at(first->transform()->Position());
    ASSERT_EQ(at.x, 0) << "the first holder stands at an end";
    RestInHands(f);
    const Vector2 pass = f.BallVelocity();
    // Beside the passer, in its trigger but not on the ball, and on the same side of the
    // middle as before (x = 0 counts as the right), so the bot picks the same way again.
    f.RedGhost->transform()->SetPosition({0.55f, at.y, 0});
    f.App.Step();
    ASSERT_TRUE(f.HeldWithin(1.2));
    PiggyInTheMiddle_RedPlayer* next = f.Holder();
    ASSERT_NE(next, first);
    ASSERT_TRUE(f.App.StepUntil([&] { return f.BallVelocity().SqrMagnitude() > 0; }, 1.2))
        << "the second pass";
    EXPECT_NEAR((f.BallVelocity() - pass).Magnitude(), 0, 1e-4f)
        << "the first passer's vector again";
    const float speed = pass.Magnitude();
    const float wallX = kViewHalfHeight * engine::Screen::Aspect() - 0.5f;
    bool bounced = false;
    for (int frame = 0; frame < 50; ++frame) {
        f.App.Step();
        const Vector2 p = f.BallAt(), v = f.BallVelocity();
        ASSERT_LE(std::abs(p.x), wallX) << "frame " << frame;
        ASSERT_LE(std::abs(p.y), kPiggyInTheMiddleFieldY) << "frame " << frame;
        EXPECT_NEAR(v.Magnitude(), speed, 0.05f) << "a bounce keeps the pace";
        bounced |= v.x * pass.x < 0;
    }
    EXPECT_TRUE(bounced) << "off the side wall";
    EXPECT_EQ(f.App.GameOvers(), 0);
}

// Against the bot: red's catch plays its sound, the bot's catch none; the blue ghost
// stands 2 seconds, then runs at the ball at 1 a second, faster by 0.1 each second; a red
// pass sends it towards the point the pass names (also a pass the holder cannot make)
// until a passer takes the ball. Blue touches never move it.
TEST(PiggyInTheMiddleBot, ItsGhostChasesTheBallOrTheRedPassesPoint) {
    PiggyField f;
    ASSERT_TRUE(f.StartBot(BotLevel::Normal));
    f.Catch(f.RedGhost);
    EXPECT_EQ(f.App.CountSound(kCatch), 1);
    ASSERT_TRUE(f.WaitForSecondRole());
    PiggyInTheMiddle_BlueGhost* g = f.BlueGhost;
    f.App.Hold(2, {0, 2}, {0.6f, 0});
    f.App.StepSeconds(1.8);
    EXPECT_FALSE(g->IsBotCanMove);
    EXPECT_LT(g->transform()->Position().Magnitude(), 1e-4f) << "standing";
    EXPECT_FLOAT_EQ(g->Speed, 1);
    ASSERT_TRUE(f.App.StepUntil([&] { return g->IsBotCanMove; }, 0.4));
    f.App.StepSeconds(0.5);
    const Vector2 toBall = f.BallAt() - Vector2(g->transform()->Position());
    EXPECT_NEAR(Vector2::Dot(g->SelfRigidbody2D->Velocity().Normalized(), toBall.Normalized()), 1,
                1e-3f);
    EXPECT_NEAR(g->Speed, 1.05f, 0.01f);
    EXPECT_EQ(g->Joystick->NormalizeJoyStickDragVector, Vector2(0, 0))
        << "blue's finger steers nothing";

    PiggyInTheMiddle_RedPlayer* holder = f.Holder();
    ASSERT_NE(holder, nullptr);
    const Way from = f.WayOf(holder);
    // The way it cannot pass still names a point: the negated vector of its opposite.
    const Vector2 opposite = from == Way::TopDirection    ? holder->DownDirection
                             : from == Way::DownDirection ? holder->TopDirection
                             : from == Way::LeftDirection ? holder->RightDirection
                                                          : holder->LeftDirection;
    f.Tap(true, from);
    EXPECT_FALSE(g->IsBallTarget);
    EXPECT_EQ(g->TargetPosition, -opposite);
    EXPECT_EQ(f.Holder(), holder) << "the ball has not moved";
    f.App.Step(2);
    const Vector2 toPoint = -opposite - Vector2(g->transform()->Position());
    EXPECT_NEAR(Vector2::Dot(g->SelfRigidbody2D->Velocity().Normalized(), toPoint.Normalized()), 1,
                1e-3f);

    const Way to = from == Way::TopDirection ? Way::LeftDirection : Way::TopDirection;
    f.Tap(true, to);
    EXPECT_FALSE(g->IsBallTarget);
    EXPECT_EQ(g->TargetPosition,
              -(to == Way::LeftDirection ? holder->RightDirection : holder->DownDirection));
    if (f.HeldWithin(1.2)) {
        EXPECT_TRUE(g->IsBallTarget) << "back to the ball once a passer has it";
    }

    ASSERT_TRUE(f.App.StepUntil([&] { return f.App.GameOvers() > 0; }, 30))
        << "the bot catches the ball";
    EXPECT_EQ(f.App.CountSound(kCatch), 1) << "the bot's catch is silent";
    f.App.Lift(2);
}

}  // namespace
}  // namespace games
