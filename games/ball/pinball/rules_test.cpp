// The pinball duel's ball and table: goals counted in their step and shown in the next,
// the serve, gravity by half, flipper and bumper contacts, the bumpers' cycle, the side
// walls on narrow screens, and a table with no place where a ball can rest for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics.h"
#include "engine/time.h"
#include "games/ball/pinball/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::PinBallApp;

std::string LastScore(PinBallApp& app) {
    const auto* e = app.Hub().Last("OnSetScore");
    return e ? e->Args : "";
}

struct GoalCase {
    const char* Name;
    float Direction;  // +1: out through the top goal, -1: the bottom one
    int RedBefore, BlueBefore;
    const char* Shown;
    const char* Result;  // "" while the match goes on
};

class PinBallGoals : public ::testing::TestWithParam<GoalCase> {};

// A goal only counts in its own step; the next step shows the totals, with the ball
// served again from the middle, and ends the match at the target, with the result
// after the score.
TEST_P(PinBallGoals, CountInTheirStepShowAndEndInTheNext) {
    const GoalCase& c = GetParam();
    PinBallApp app;
    ASSERT_TRUE(app.StartPvpAndServe());
    PinBall_GameManager* gm = app.Gm();
    gm->RedScore = c.RedBefore;
    gm->BlueScore = c.BlueBefore;
    // While the ball is in play the score goes out every step, unchanged.
    const int before = app.Hub().Count("OnSetScore");
    app.StepPhysics(30);
    EXPECT_EQ(app.Hub().Count("OnSetScore") - before, 30);
    const std::string unchanged = std::to_string(c.RedBefore) + " " + std::to_string(c.BlueBefore);
    EXPECT_EQ(LastScore(app), unchanged);

    const int outSounds = app.CountSound("PinBall_GoOut");
    app.PlaceBall({0, c.Direction * 5.0f}, {0, c.Direction * 8});
    int steps = 0;
    while (gm->RedScore + gm->BlueScore == c.RedBefore + c.BlueBefore && steps++ < 50)
        app.StepPhysics(1);
    ASSERT_LT(steps, 50) << "no goal";
    EXPECT_EQ(app.CountSound("PinBall_GoOut"), outSounds + 1);
    EXPECT_EQ(LastScore(app), unchanged) << "counted, not yet shown";
    EXPECT_EQ(app.GameOvers(), 0);
    // Served again: back in the middle, held still for half a second.
    const Vector3 at = app.BallAt();
    EXPECT_LE(std::fabs(at.x), 1.0f);
    EXPECT_LE(std::fabs(at.y), 0.5f);
    EXPECT_EQ(app.Ball()->Rigid->BodyType(), engine::RigidbodyType2D::Kinematic);

    app.StepPhysics(1);
    EXPECT_EQ(LastScore(app), c.Shown);
    if (*c.Result) {
        ASSERT_EQ(app.GameOvers(), 1);
        const auto& events = app.Hub().Events;
        EXPECT_EQ(events.back().Name, "OnGameOver");
        EXPECT_EQ(events[events.size() - 2].Name, "OnSetScore");
        // The ball goes in the same step and nothing more is counted.
        EXPECT_FALSE(app.Ball()->gameObject()->ActiveSelf());
        EXPECT_FALSE(app.Spawner()->IsStartGame);
        testing::ExpectResultPanelThenHome(app, c.Result);
        return;
    }
    const double servedAt = engine::Time::NowPrecise();
    ASSERT_TRUE(app.StepUntil([&] { return app.IsServed(); }, 1));
    EXPECT_NEAR(engine::Time::NowPrecise() - servedAt, 0.5, 0.05);
    const float force = app.Ball()->Force;
    EXPECT_LE(app.Ball()->Rigid->Velocity().Magnitude(), force / 5 * std::sqrt(2.0f) + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Goals, PinBallGoals,
                         ::testing::Values(GoalCase{"TopGoalRedScores", 1, 0, 0, "1 0", ""},
                                           GoalCase{"BottomGoalBlueScores", -1, 2, 1, "2 2", ""},
                                           GoalCase{"RedsFifthEndsIt", 1, 4, 3, "5 3", "RED WIN"},
                                           GoalCase{"BluesFifthEndsIt", -1, 0, 4, "0 5",
                                                    "BLUE WIN"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// In its half the ball falls toward that half's goal; on the middle line toward red's.
TEST(PinBallBall, GravityPullsTowardTheGoalOfTheHalfItIsIn) {
    PinBallApp app;
    ASSERT_TRUE(app.StartPvpAndServe());
    const struct {
        float Y;
        float Scale;
    } cases[] = {{0, 1}, {0.001f, -1}, {-0.001f, 1}, {3, -1}, {-3, 1}, {5.9f, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Y);
        app.HoldBall({0.5f, c.Y});
        app.StepPhysics(1);
        EXPECT_EQ(app.Ball()->Rigid->GravityScale(), c.Scale);
    }
}

// Drives the ball head-on into the red left flipper's face (or a bumper) and reads its
// speed in the frame of the contact and in the next.
struct Shot {
    float AfterContact = 0, NextFrame = 0;
    bool Hit = false;
};
Shot ShootAt(PinBallApp& app, Vector2 at, Vector2 velocity, const std::string& sound) {
    const int sounds = app.CountSound(sound);
    app.PlaceBall(at, velocity);
    Shot s;
    for (int i = 0; i < 20 && !s.Hit; ++i) {
        app.Step();
        s.Hit = app.CountSound(sound) > sounds;
    }
    s.AfterContact = app.Ball()->Rigid->Velocity().Magnitude();
    app.Step();
    s.NextFrame = app.Ball()->Rigid->Velocity().Magnitude();
    return s;
}

// A flipper's normal at 0.6 along its bar, and a point 0.6 out along it.
Vector2 FlipperNormal() {
    const float a = 25 * engine::Mathf::Deg2Rad;
    return {std::sin(a), std::cos(a)};
}
Vector2 OffFlipper() {
    const float a = -25 * engine::Mathf::Deg2Rad;
    return Vector2(-1.35f, -4.2f) + Vector2(std::cos(a), std::sin(a)) * 0.6f +
           FlipperNormal() * 0.6f;
}

// Off a flipper the speed doubles for a frame and is then cut to the cap; a contact is
// heard only once both sides have announced themselves. The ball takes the material
// of what it meets. Before play there is no gravity, and both materials are made
// springy, so the bounce itself keeps the speed.
TEST(PinBallBall, AFlipperDoublesTheSpeedAndTheCapCutsItAFrameLater) {
    struct Case {
        float Speed;
        float AfterContact, NextFrame;
    };
    for (const Case& c : {Case{12, 24, 20}, Case{6, 12, 12}}) {
        SCOPED_TRACE(c.Speed);
        PinBallApp app;
        app.Step(4);
        ASSERT_NE(app.Ball()->Player, nullptr);
        ASSERT_NE(app.Ball()->Bot, nullptr);
        app.Stick("RedStickLeft")
            ->GetComponent<engine::Collider2D>()
            ->SetSharedMaterial({"Spring", 0, 1});
        app.Ball()->Collider->SetSharedMaterial({"Spring", 0, 1});
        const Shot s = ShootAt(app, OffFlipper(), FlipperNormal() * -c.Speed, "PinBall_Flipper");
        ASSERT_TRUE(s.Hit);
        EXPECT_NEAR(s.AfterContact, c.AfterContact, 0.08f * c.AfterContact);
        EXPECT_NEAR(s.NextFrame, c.NextFrame, 0.08f * c.NextFrame);
    }

    // Until both sides have announced themselves (two frames after they start) a
    // contact changes nothing.
    PinBallApp app;
    app.Step(4);
    app.Ball()->Bot = nullptr;
    app.Stick("RedStickLeft")
        ->GetComponent<engine::Collider2D>()
        ->SetSharedMaterial({"Spring", 0, 1});
    app.Ball()->Collider->SetSharedMaterial({"Spring", 0, 1});
    const Shot s = ShootAt(app, OffFlipper(), FlipperNormal() * -12, "PinBall_Flipper");
    EXPECT_FALSE(s.Hit);
    EXPECT_NEAR(s.AfterContact, 12, 1.0f);
    EXPECT_NEAR(s.NextFrame, 12, 1.0f);
    EXPECT_EQ(app.Ball()->Collider->SharedMaterial().Name, "Spring");
    EXPECT_GT(app.Ball()->Rigid->Velocity().y, 0) << "it did meet the flipper";
}

TEST(PinBallBall, ABumperSquashesAndSpringsBackAndLendsTheBallItsBounce) {
    PinBallApp app;
    app.Step(4);
    PinBall_Bumper* bumper = app.Spawner()->Bumper_1;
    bumper->gameObject()->SetActive(true);
    bumper->transform()->SetLocalScale({1, 1, 0});
    const Vector3 b = bumper->transform()->LocalPosition();
    const Shot s = ShootAt(app, {b.x, b.y - 1.2f}, {0, 6}, "PinBall_Hit");
    ASSERT_TRUE(s.Hit);
    EXPECT_EQ(app.Ball()->Collider->SharedMaterial().Name, "Bumper");
    // A springy bumper sends the ball off faster than it came.
    EXPECT_GT(s.AfterContact, 6.5f);
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        app.Step();
        widest = std::max(widest, bumper->transform()->LocalScale().x);
    }
    EXPECT_NEAR(widest, bumper->ScaleVector.x, 0.02f);
    EXPECT_EQ(bumper->transform()->LocalScale(), Vector3(1, 1, 0));
}

// One bumper up at a time, in turn 1, 2, 3, 1, each for DestroyTime (and the 0.1 s of
// its shrink) after SpawnTime; once the match is over the one that is up finishes its
// showing and no other comes.
TEST(PinBallBumpers, OneAtATimeInTurnUntilPlayEnds) {
    PinBallApp app;
    ASSERT_TRUE(app.StartPvpAndServe());
    app.Gm()->ScoreToWin = 1000;  // the ball drains again and again meanwhile
    PinBall_SpawnBumper* spawner = app.Spawner();
    PinBall_Bumper* bumpers[3] = {spawner->Bumper_1, spawner->Bumper_2, spawner->Bumper_3};
    std::vector<int> order;
    int up = -1;
    double upAt = 0, downAt = engine::Time::NowPrecise();
    float destroyTime = 0, spawnTime = spawner->SpawnTime;
    while (order.size() < 5) {
        app.Step();
        int shown = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (bumpers[i]->gameObject()->ActiveSelf()) {
                shown = i;
                ++count;
            }
        ASSERT_LE(count, 1);
        const double now = engine::Time::NowPrecise();
        if (shown != up) {
            if (shown >= 0) {
                // The cycle began with play, before the serve this loop began after.
                if (!order.empty()) {
                    EXPECT_NEAR(now - downAt, spawnTime, 0.04);
                }
                order.push_back(shown + 1);
                upAt = now;
                destroyTime = spawner->DestroyTime;
                EXPECT_GE(destroyTime, 3.0f);
                EXPECT_LE(destroyTime, 6.0f);
            } else {
                EXPECT_NEAR(now - upAt, destroyTime + PinBall_SpawnBumper::kHideAfterShrink, 0.04);
                downAt = now;
                spawnTime = spawner->SpawnTime;
            }
            up = shown;
        }
        ASSERT_LT(now, 100);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2}));

    // Play ends (as the match's end tells the spawner) while bumper 2 is up.
    ASSERT_TRUE(bumpers[1]->gameObject()->ActiveSelf());
    app.Gm()->OnStartGame.Raise(false);
    ASSERT_TRUE(app.StepUntil([&] { return !bumpers[1]->gameObject()->ActiveSelf(); }, 7));
    EXPECT_NEAR(engine::Time::NowPrecise() - upAt,
                destroyTime + PinBall_SpawnBumper::kHideAfterShrink, 0.04);
    for (int i = 0; i < 60 * 8; ++i) {
        app.Step();
        for (auto* b : bumpers) ASSERT_FALSE(b->gameObject()->ActiveSelf());
    }
}

// The walls are laid out for 9:16 and pulled in on narrower screens only.
TEST(PinBallTable, SideWallsArePulledInOnNarrowScreens) {
    const struct {
        int W, H;
        float Left;
    } cases[] = {{1080, 2400, 0.5625f}, {1080, 1920, 0}, {1440, 1920, 0}, {1080, 1800, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H));
        PinBallApp app(1, c.W, c.H);
        EXPECT_NEAR(app.Find("PinBall_Table/LeftBorder")->transform()->LocalPosition().x, c.Left,
                    1e-4f);
        EXPECT_NEAR(app.Find("PinBall_Table/RightBorder")->transform()->LocalPosition().x, -c.Left,
                    1e-4f);
    }
}

// Nowhere on the table can a ball come to rest for good: dropped still anywhere in the
// play area, with no finger on a flipper, it goes out through a goal; on a narrow screen
// too, where the walls stand further in and the guides meet them there.
TEST(PinBallTable, ABallDroppedStillAnywhereEndsInAGoal) {
    const struct { int W, H, AtLeast; } screens[] = {{1080, 1920, 60}, {1080, 2400, 40}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(std::to_string(sc.W) + "x" + std::to_string(sc.H));
        PinBallApp app(1, sc.W, sc.H);
        ASSERT_TRUE(app.StartPvpAndServe());
        app.Gm()->ScoreToWin = 1000;
        int dropped = 0;
        for (float y = -3.6f; y <= 3.61f; y += 0.9f)
            for (float x = -2.0f; x <= 2.01f; x += 0.5f) {
                // Only points inside the walls and clear of every solid piece.
                bool clear = true;
                for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll({x, y}, 0.22f))
                    if (!c->IsTrigger() && c != app.Ball()->Collider) clear = false;
                const float wall =
                    app.Find("PinBall_Table/RightBorder/TableWallRight")->transform()->Position().x;
                if (!clear || std::fabs(x) > wall) continue;
                SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
                const int goals = app.Gm()->RedScore + app.Gm()->BlueScore;
                app.PlaceBall({x, y});
                EXPECT_TRUE(app.StepUntil(
                    [&] { return app.Gm()->RedScore + app.Gm()->BlueScore > goals; }, 12));
                ++dropped;
            }
        EXPECT_GT(dropped, sc.AtLeast);
    }
}

// The guides from the walls to the flippers start on the walls wherever the screen puts
// them, so none shows beyond a wall.
TEST(PinBallTable, TheGuidesMeetTheWallsOnEveryScreen) {
    for (const auto& [w, h] :
         {std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{1440, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        PinBallApp app(1, w, h);
        app.Step();
        const float wall =
            app.Find("PinBall_Table/RightBorder/TableWallRight")->transform()->Position().x;
        for (const char* name : {"TableGuideRedLeft", "TableGuideRedRight", "TableGuideBlueLeft",
                                 "TableGuideBlueRight"}) {
            const auto* box = app.Find<engine::BoxCollider2D>(std::string("PinBall_Table/") + name);
            ASSERT_NE(box, nullptr) << name;
            const engine::Transform* t = box->transform();
            const float half = box->Size().x / 2,
                        turn = t->LocalEulerAngles().z * engine::Mathf::Deg2Rad;
            const float outer = std::max(std::fabs(t->Position().x + half * std::cos(turn)),
                                         std::fabs(t->Position().x - half * std::cos(turn)));
            EXPECT_NEAR(outer, wall, 1e-3f) << name;
        }
    }
}

}  // namespace
}  // namespace games
