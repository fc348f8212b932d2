// The DuelNew bot at each level, against a red swordsman standing still: it walks
// straight at red, looks for a swing at its level's pace, swings only within the
// distance it drew, waits 2 seconds after each swing while it backs away (in a direction
// chosen afresh every 30 frames), and comes back; in a two-player match it does nothing.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "games/fight/duelnew/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::DuelNewApp;

struct BotCase {
    BotLevel Level;
    float Trigger;    // seconds between looks
    float Near, Far;  // the swing distance's range, in squared shares of HitDistance
};
class DuelNewBot : public ::testing::TestWithParam<BotCase> {};

TEST_P(DuelNewBot, ClosesInSwingsWithinItsDistanceAndBacksAway) {
    const BotCase c = GetParam();
    DuelNewApp app(11);
    double begin = 0;
    framework::CustomEventManager::Instance()->OnNewGame.Add(app.Gm(),
                                                             [&] { begin = engine::Time::Now(); });
    ASSERT_TRUE(app.StartBot(c.Level));
    DuelNew_Bot* bot = app.Bot();
    DuelNew_Player* blue = app.Player(false);
    ASSERT_TRUE(bot->Enabled());
    const float sqrHit = blue->SqrHitDistance;
    EXPECT_FLOAT_EQ(bot->DetectCooldownTrigger, c.Trigger);
    EXPECT_FLOAT_EQ(bot->SqrMinDetectDistance, c.Near * sqrHit);
    EXPECT_FLOAT_EQ(bot->SqrMaxDetectDistance, c.Far * sqrHit);

    struct Swing {
        double At;
        float SqrDistance, Bound;  // at the swing, and the bound it was drawn against
    };
    std::vector<Swing> swings;
    std::vector<Vector2> flee;   // the retreat directions of the first retreat
    std::vector<float> fleeOff;  // each one's angle off straight away from red
    bool attacking = false;
    std::vector<double> lookGaps;  // seconds between two looks with no freeze between
    double lastLook = -1;
    float lastTimer = 0;
    bool frozeSince = false;
    float bound = bot->SqrDetectDistance;
    EXPECT_GE(bound, bot->SqrMinDetectDistance);
    EXPECT_LE(bound, bot->SqrMaxDetectDistance);
    app.StepUntil(
        [&] {
            // Red stands where it is (back at its place after each round).
            frozeSince = frozeSince || !blue->IsAlive;
            if (bot->AttackTimer < lastTimer) {  // it looked
                if (lastLook >= 0 && !frozeSince)
                    lookGaps.push_back(engine::Time::Now() - lastLook);
                lastLook = engine::Time::Now();
                frozeSince = false;
            }
            lastTimer = bot->AttackTimer;
            if (blue->IsAttacking && !attacking) {
                EXPECT_EQ(bot->AttackTimer, 0) << "a swing only when it looks";
                const float d = (app.Position(false) - app.Position(true)).SqrMagnitude();
                swings.push_back({engine::Time::Now() - begin, d, bound});
                bound = bot->SqrDetectDistance;
                EXPECT_GE(bound, bot->SqrMinDetectDistance);
                EXPECT_LE(bound, bot->SqrMaxDetectDistance);
            }
            attacking = blue->IsAttacking;
            if (swings.size() == 1 && !bot->CanAttack && blue->IsAlive &&
                !(bot->FleeDirection == Vector2(0, 0)) &&
                (flee.empty() || !(flee.back() == bot->FleeDirection))) {
                flee.push_back(bot->FleeDirection);
                fleeOff.push_back(
                    Vector2::Angle(bot->FleeDirection, app.Position(false) - app.Position(true)));
            }
            return swings.size() >= 4 || app.GameOvers() > 0;
        },
        90);
    ASSERT_GE(swings.size(), 2u);
    for (size_t i = 0; i < swings.size(); ++i) {
        // Only within the distance drawn for that swing...
        EXPECT_LT(swings[i].SqrDistance, swings[i].Bound + 1e-4f) << i;
        // ...and never within 2 seconds of the one before.
        if (i > 0) {
            EXPECT_GE(swings[i].At - swings[i - 1].At, 2 - 1e-3) << i;
        }
    }
    // It looks at the level's pace (to the frame).
    ASSERT_GE(lookGaps.size(), 3u);
    for (double gap : lookGaps) EXPECT_NEAR(gap, c.Trigger, 1.1 / 60);
    // The first retreat, unless the swing landed: within 90 degrees of straight away
    // from red, renewed as it goes (2 seconds: four directions).
    if (!flee.empty()) {
        EXPECT_GE(flee.size(), 3u);
        for (float off : fleeOff) EXPECT_LE(off, 91);
    }
}

INSTANTIATE_TEST_SUITE_P(DuelNew, DuelNewBot,
                         ::testing::Values(BotCase{BotLevel::Easy, 0.75f, 0.64f, 3.0f},
                                           BotCase{BotLevel::Normal, 0.5f, 0.64f, 2.25f},
                                           BotCase{BotLevel::Hard, 0.25f, 0.7f, 1.21f}),
                         [](const auto& info) { return framework::ToString(info.param.Level); });

TEST(DuelNewBotWalk, ItWalksStraightAtRedFacingIt) {
    DuelNewApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    DuelNew_Player* blue = app.Player(false);
    app.Hold(testing::RedStick, testing::kDuelRedStick, {0.5f, 0});  // red walks right
    app.StepSeconds(0.8);
    app.Lift(testing::RedStick);
    app.Step();
    const Vector2 to = app.Position(true) - app.Position(false);
    EXPECT_NEAR(Vector2::Angle(blue->FaceDirection, to), 0, 1);
    EXPECT_TRUE(blue->IsMoving);
    const float before = app.Apart();
    app.StepSeconds(0.3);
    EXPECT_LT(app.Apart(), before - 0.5f);
}

TEST(DuelNewBotWalk, InATwoPlayerMatchTheBotDoesNothing) {
    DuelNewApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StepSeconds(5);
    EXPECT_FALSE(app.Bot()->Enabled());
    EXPECT_EQ(app.Position(false), Vector2(0, 3));
    EXPECT_FALSE(app.Player(false)->IsAttacking);
}

}  // namespace
}  // namespace games
