// Volleyball matches through the menu, as players play them: the line-up and the serve,
// points won by a ball left alone, rallies, the edges of each half, the hit buttons, and
// whole two-player matches to the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "games/ball/volleyball/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::SideEnum;
using testing::VolleyballApp;

TEST(VolleyballMatch, TheTeamsLineUpAndTheFirstServeWaitsAtTheServersBackPlayer) {
    VolleyballApp app;
    std::vector<float> blueTurns;
    // Heard right after the controller lines the teams up.
    framework::CustomEventManager::Instance()->OnNewGame.Add(app.Gm(), [&] {
        for (auto* p : app.Controller()->BlueList)
            blueTurns.push_back(p->transform()->EulerAngles().z);
    });
    ASSERT_TRUE(app.Start(true));
    struct Spot {
        float X, Y;
        VolleyballerState Role;
    };
    const Spot red[4] = {{0, -0.7f, VolleyballerState::DapBong},
                         {-1.8f, -2.7f, VolleyballerState::TruyenBong},
                         {1.5f, -1.65f, VolleyballerState::TruyenBong},
                         {0, -4, VolleyballerState::DapBong}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(app.Red(i)->Position(), Vector2(red[i].X, red[i].Y));
        EXPECT_EQ(app.Blue(i)->Position(), Vector2(red[i].X, -red[i].Y));
        EXPECT_EQ(app.Red(i)->VolleyballerState, red[i].Role);
        EXPECT_EQ(app.Blue(i)->VolleyballerState, red[i].Role);
        EXPECT_EQ(app.Red(i)->SideEnum, SideEnum::Red);
        EXPECT_EQ(app.Blue(i)->SideEnum, SideEnum::Blue);
    }
    ASSERT_EQ(blueTurns.size(), 4u);
    for (float z : blueTurns) EXPECT_NEAR(z, 180, 1e-3f);

    // One server: the back player of its side, holding the ball at rest.
    const bool red_ = app.RedServes();
    Volleyball_Volleyballer* server = app.Player(red_, 3);
    EXPECT_TRUE(server->IsCanHitNewBall);
    EXPECT_TRUE(server->AreaHitNewBall->ActiveSelf());
    EXPECT_FALSE(app.Player(!red_, 3)->IsCanHitNewBall);
    Volleyball_Ball* ball = app.Ball();
    EXPECT_FALSE(ball->IsMove);
    EXPECT_EQ(ball->SpriteRenderer->SortingOrder, 1);
    EXPECT_EQ(ball->Position(), server->Position());
    // Aimed at one marked player of the other side, and not moving.
    Volleyball_Volleyballer* target = app.Target(!red_);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->AreaHit->ActiveSelf());
    EXPECT_EQ(app.Target(red_), nullptr);
    EXPECT_EQ(ball->DirectionBall, target->Position() - server->Position());
    app.StepSeconds(1);
    EXPECT_EQ(ball->Position(), server->Position());
    EXPECT_TRUE(app.Scores().empty());
}

TEST(VolleyballMatch, ABallLeftAloneFliesOnAndTheSideWhoseEdgeItCrossesLosesThePoint) {
    VolleyballApp app;
    ASSERT_TRUE(app.Start(true));
    const bool red = app.RedServes();
    Volleyball_Ball* ball = app.Ball();
    const Vector2 aim = ball->DirectionBall;
    // The serve: the ball leaves towards the target at 4 units a second, with the jump.
    app.Press(red);
    EXPECT_EQ(app.CountSound("Volleyball_Hit"), 1);
    EXPECT_TRUE(ball->IsMove);
    EXPECT_EQ(ball->SpriteRenderer->SortingOrder, 10);
    EXPECT_FALSE(app.Player(red, 3)->IsCanHitNewBall);
    EXPECT_FALSE(app.Player(red, 3)->AreaHitNewBall->ActiveSelf());
    const Vector2 from = ball->Position();
    app.StepSeconds(0.5);
    const Vector2 moved = ball->Position() - from;
    EXPECT_NEAR(moved.Magnitude(), 2.0f, 0.1f);
    EXPECT_NEAR(Vector2::Angle(moved, aim), 0, 1);
    EXPECT_GT(ball->transform()->LocalScale().x, 0.5f);  // in the air

    // Nobody strikes: past the target and out over the receiver's edge.
    ASSERT_TRUE(app.UntilPoint(6));
    EXPECT_EQ(app.LastScore(), red ? "1 0" : "0 1");
    EXPECT_EQ(app.CountSound("Volleyball_Win"), 1);
    // The winner serves the next ball, from its own back player.
    EXPECT_TRUE(app.Player(red, 3)->IsCanHitNewBall);
    EXPECT_NE(app.Ball(), ball);
    EXPECT_FALSE(ball->gameObject()->ActiveSelf());
    EXPECT_EQ(app.Ball()->Position(), app.Player(red, 3)->Position());
}

TEST(VolleyballMatch, EachHalfsEdgesLoseItThePointWhoeverStruckLast) {
    struct Case {
        const char* Name;
        Vector2 From, Aim;
        const char* Score;
    };
    const std::vector<Case> cases = {
        {"sideways out of red's half, left", {0, -2}, {-10, -2}, "0 1"},
        {"sideways out of red's half, right", {0, -3}, {10, -3.2f}, "0 1"},
        {"over red's end", {1, -1}, {1.5f, -10}, "0 1"},
        {"sideways out of blue's half", {0, 2}, {10, 2.5f}, "1 0"},
        {"over blue's end", {-1, 1}, {-1, 10}, "1 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        VolleyballApp app;
        ASSERT_TRUE(app.Start(true));
        Volleyball_Ball* ball = app.Ball();
        ball->Rigidbody2D->SetPosition(c.From);
        app.Step();
        ball->SetData(true, c.Aim);
        ASSERT_TRUE(app.UntilPoint(4));
        EXPECT_EQ(app.LastScore(), c.Score);
    }
}

TEST(VolleyballMatch, TwoEdgesTouchedInOneStepMakeOnePoint) {
    VolleyballApp app;
    ASSERT_TRUE(app.Start(true));
    // A corner: the side edge and the end of blue's half in the same step.
    Volleyball_Ball* ball = app.Ball();
    ball->IsMove = true;
    ball->OnTriggerEnter2D(app.Find<engine::Collider2D>("BlueRightBorder"));
    ball->OnTriggerEnter2D(app.Find<engine::Collider2D>("UpperBorder"));
    EXPECT_EQ(app.Scores(), std::vector<std::string>{"1 0"});
    EXPECT_EQ(app.CountSound("Volleyball_Win"), 1);
    EXPECT_TRUE(app.Red(3)->IsCanHitNewBall);
}

TEST(VolleyballMatch, EveryFlightEndsInAPointAndABallAimedAtItsOwnPlaceStillFlies) {
    VolleyballApp app;
    ASSERT_TRUE(app.Start(true));
    int points = 0;
    for (int degrees = 0; degrees < 360; degrees += 15) {
        for (float y : {-0.3f, 0.3f}) {
            SCOPED_TRACE(::testing::Message() << degrees << " from y " << y);
            app.Gm()->ScoreRed = app.Gm()->ScoreBlue = 0;
            Volleyball_Ball* ball = app.Ball();
            ball->Rigidbody2D->SetPosition({0.2f, y});
            app.Step();
            const float a = static_cast<float>(degrees) * 3.14159265f / 180;
            // 0 degrees: no aim at all, the ball's own place.
            const Vector2 aim = degrees == 0
                                    ? ball->Position()
                                    : ball->Position() + Vector2(std::cos(a), std::sin(a)) * 3;
            ball->SetData(true, aim);
            ASSERT_TRUE(app.UntilPoint(5));
            ++points;
        }
    }
    EXPECT_EQ(points, 48);
    EXPECT_EQ(app.GameOvers(), 0);
}

TEST(VolleyballMatch, AStrikerInReachStrikesAgainUntilTheBallLeavesIt) {
    VolleyballApp app;
    ASSERT_TRUE(app.Start(true));
    const bool server = app.RedServes();
    app.Press(server);
    // The receiver's marked player meets the ball and strikes it.
    ASSERT_TRUE(app.UntilInReach(!server));
    Volleyball_Volleyballer* striker = app.Target(!server);
    app.Button(!server)->ClickButton();
    EXPECT_EQ(app.CountSound("Volleyball_Hit"), 2);
    EXPECT_FALSE(striker->IsTargetBall);
    const Vector2 first = app.Ball()->DirectionBall;
    // Still within reach: a second press (the on-screen handler, past the cooldown)
    // strikes it again, aiming it afresh.
    ASSERT_TRUE(striker->IsCanHitBall);
    app.Button(!server)->ClickButton();
    EXPECT_EQ(app.CountSound("Volleyball_Hit"), 3);
    EXPECT_NE(app.Ball()->DirectionBall, first);
    // Once out of reach, no more.
    ASSERT_TRUE(app.StepUntil([&] { return !striker->IsCanHitBall; }, 2));
    app.Button(!server)->ClickButton();
    EXPECT_EQ(app.CountSound("Volleyball_Hit"), 3);
}

TEST(VolleyballMatch, StrokesChooseWhereTheBallGoesByTheStrikersSideAndRole) {
    struct Case {
        const char* Name;
        bool Red;
        int Striker;
        bool CanPass;
        std::vector<int> Targets;  // of the other side, for a stroke across
    };
    const std::vector<Case> cases = {
        {"red hitter", true, 0, false, {0, 1, 2}},
        {"red setter", true, 1, true, {0, 1, 2}},
        {"blue hitter", false, 3, false, {0, 1, 2}},
        {"blue setter: red's back player too", false, 2, true, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        VolleyballApp app;
        ASSERT_TRUE(app.Start(true));
        Volleyball_Volleyballer* striker = app.Player(c.Red, c.Striker);
        // The ball away from every player (it stays put: no frame runs between strokes).
        app.Ball()->Rigidbody2D->SetPosition({2.5f, c.Red ? -0.2f : 0.2f});
        app.Step();
        std::vector<int> across(4, 0);
        int passes = 0;
        constexpr int kStrokes = 400;
        for (int i = 0; i < kStrokes; ++i) {
            if (c.Red)
                striker->StateRedHitBall();
            else
                striker->StateBlueHitBall();
            int marked = 0;
            for (int j = 0; j < 4; ++j)
                marked += app.Player(c.Red, j)->IsTargetBall + app.Player(!c.Red, j)->IsTargetBall;
            ASSERT_EQ(marked, 1);
            if (app.Player(c.Red, 3)->IsTargetBall) {
                // A pass: only the own back player is marked, the ball aimed at it.
                ++passes;
                const Vector2 at = app.Ball()->Position() + app.Ball()->DirectionBall;
                EXPECT_NEAR((at - app.Player(c.Red, 3)->Position()).Magnitude(), 0, 1e-4f);
                continue;
            }
            for (int j = 0; j < 4; ++j)
                if (app.Player(!c.Red, j)->IsTargetBall) {
                    ++across[static_cast<size_t>(j)];
                    // Aimed at a spot in the target's own zone.
                    const Vector2 at = app.Ball()->Position() + app.Ball()->DirectionBall;
                    const volleyball::Zone z = volleyball::ZoneOf(j, !c.Red, 5 * striker->Ratio);
                    EXPECT_TRUE(at.x >= z.XMin - 1e-4f && at.x <= z.XMax + 1e-4f &&
                                at.y >= z.YMin - 1e-4f && at.y <= z.YMax + 1e-4f)
                        << j << ": " << at.x << "," << at.y;
                }
        }
        if (c.CanPass)
            EXPECT_NEAR(passes / double(kStrokes), 0.4, 0.07);
        else
            EXPECT_EQ(passes, 0);
        for (int j = 0; j < 4; ++j) {
            const bool allowed =
                std::find(c.Targets.begin(), c.Targets.end(), j) != c.Targets.end();
            if (allowed)
                EXPECT_GT(across[static_cast<size_t>(j)], 0) << j;
            else
                EXPECT_EQ(across[static_cast<size_t>(j)], 0) << j;
        }
    }
}

TEST(VolleyballMatch, TheServersTargetIsAnyOfTheFourAndRedServesFirstSixTimesInTen) {
    VolleyballApp app;
    ASSERT_TRUE(app.Start(true));
    int redFirst = 0;
    std::vector<int> targets(4, 0);
    constexpr int kDraws = 1000;
    for (int i = 0; i < kDraws; ++i) {
        framework::PoolingSystem::Despawn(app.Ball()->gameObject());
        for (int j = 0; j < 4; ++j) {
            app.Red(j)->IsTargetBall = app.Blue(j)->IsTargetBall = false;
            app.Red(j)->IsCanHitNewBall = app.Blue(j)->IsCanHitNewBall = false;
        }
        app.Controller()->SpawnBallNewGame();
        const bool red = app.RedServes();
        redFirst += red;
        for (int j = 0; j < 4; ++j)
            targets[static_cast<size_t>(j)] += app.Player(!red, j)->IsTargetBall;
    }
    EXPECT_NEAR(redFirst / double(kDraws), 0.6, 0.05);
    for (int j = 0; j < 4; ++j)
        EXPECT_NEAR(targets[static_cast<size_t>(j)] / double(kDraws), 0.25, 0.05) << j;
}

TEST(VolleyballMatch, AHeldFingerPressesEachTimeTheCooldownRunsOutAndEveryPressJumpsTheBall) {
    VolleyballApp app;
    ASSERT_TRUE(app.Start(true));
    const bool red = !app.RedServes();  // the receiving side: nothing of its own to strike yet
    Volleyball_ButtonSkill* button = app.Button(red);
    int presses = 0, jumps = 0;
    app.Gm()->OnHitBall.Add(
        app.Gm(), [&](SideEnum s) { presses += s == (red ? SideEnum::Red : SideEnum::Blue); });
    app.Gm()->OnScaleBall.Add(app.Gm(), [&] { ++jumps; });
    app.Touch(7).DownWorld({-1, red ? -2.0f : 2.0f});
    app.Step(2);
    EXPECT_EQ(presses, 1);
    // The wipe starts empty and closes as the cooldown runs out.
    EXPECT_LT(button->CooldownLayer->material().GetFloat(kClipAngle), 20);
    app.StepSeconds(button->MoveCooldown / 2);
    EXPECT_NEAR(button->CooldownLayer->material().GetFloat(kClipAngle), 180, 20);
    app.StepSeconds(2 - button->MoveCooldown / 2);
    app.Touch(7).Up();
    app.Step();
    EXPECT_GE(presses, static_cast<int>(2 / button->MoveCooldown));
    EXPECT_LE(presses, static_cast<int>(2 / button->MoveCooldown) + 1);
    // Nothing was struck, yet each press jumped the resting ball.
    EXPECT_EQ(jumps, presses);
    EXPECT_EQ(app.CountSound("Volleyball_Hit"), 0);
    EXPECT_FALSE(app.Ball()->IsMove);
}

TEST(VolleyballMatch, TheHitButtonsAndTheLineUpStayClearOfTheExitButtonAndTheScoreLine) {
    VolleyballApp app;
    ASSERT_TRUE(app.Start(true));
    for (const char* name : {"RedButtonSkill", "BlueButtonSkill"}) {
        const engine::Rect r = app.Find(name)->GetComponent<engine::SpriteRenderer>()->Bounds();
        EXPECT_FALSE(r.Overlaps(app.ExitRect())) << name;
        EXPECT_FALSE(r.Overlaps(app.ScoreLineRect())) << name;
        EXPECT_TRUE(app.Find(name)->ActiveSelf()) << name;
    }
    for (int i = 0; i < 4; ++i)
        for (bool red : {true, false}) {
            const engine::Rect r = app.Player(red, i)->SpriteRenderer->Bounds();
            EXPECT_FALSE(r.Overlaps(app.ExitRect())) << i;
            EXPECT_FALSE(r.Overlaps(app.ScoreLineRect())) << i;
        }
}

// The serving side's back player serves and the point goes as `points` says: to the
// server when the receiver lets the ball go, to the receiver when it strikes it back
// and the server lets it go.
struct MatchCase {
    const char* Name;
    const char* Points;
    const char* Winner;
    const char* Panel;
};

class VolleyballTwoPlayers : public ::testing::TestWithParam<MatchCase> {};

TEST_P(VolleyballTwoPlayers, FirstToSevenWins) {
    const MatchCase& c = GetParam();
    VolleyballApp app;
    ASSERT_TRUE(app.Start(true));
    int red = 0, blue = 0;
    const std::string points = c.Points;
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const bool server = app.RedServes();
        const bool redWins = points[i] == 'R';
        app.Press(server);
        if (redWins != server) {
            // The receiver strikes until the ball goes across (a setter may pass first).
            for (int tries = 0; tries < 3 && !app.Target(server); ++tries) {
                ASSERT_TRUE(app.UntilInReach(!server));
                app.Press(!server);
            }
            ASSERT_NE(app.Target(server), nullptr);
        }
        ASSERT_TRUE(app.UntilPoint(8));
        (redWins ? red : blue) += 1;
        EXPECT_EQ(app.LastScore(), std::to_string(red) + " " + std::to_string(blue));
        // The winner serves next.
        EXPECT_EQ(app.RedServes(), redWins);
        app.StepSeconds(app.Button(true)->MoveCooldown);
    }
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Hub().First("OnGameOver")->Args, c.Winner);
    EXPECT_EQ(app.Gm()->ScoreRed + app.Gm()->ScoreBlue, static_cast<int>(points.size()));
    testing::ExpectResultPanelThenHome(app, c.Panel);
}

INSTANTIATE_TEST_SUITE_P(
    Results, VolleyballTwoPlayers,
    ::testing::Values(MatchCase{"RedSevenNil", "RRRRRRR", "Red", "RED WIN"},
                      MatchCase{"BlueSevenFive", "BRBRBRBRBRBB", "Blue", "BLUE WIN"},
                      MatchCase{"RedSevenSix", "BBBBBBRRRRRRR", "Red", "RED WIN"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace games
