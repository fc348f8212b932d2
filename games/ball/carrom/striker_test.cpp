// The strikers as players use them: the placement on the baseline, the knob's slide, the
// finger's mode from one touch to the next, aiming by pulling back, the fixed strength of
// every shot, and a striker that drops into a pocket.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/ball/carrom/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::SideEnum;
using testing::CarromApp;

const Vector2 kAside{1.3f, 0.2f};

TEST(CarromStriker, PlacementTakesTheFirstFreeSpotOfTheBaseline) {
    struct Case {
        std::string name;
        SideEnum side;
        std::vector<Vector2> pieces;
        float x;  // where the striker stands after the placement
        float newX;
    };
    const std::vector<Case> cases = {
        {"a clear baseline", SideEnum::Red, {kAside}, -1.12f, -1.12f},
        // A piece on the line at -1.0 keeps every spot within sqrt(0.2) of it.
        {"the left end covered", SideEnum::Red, {{-1.0f, -1.5f}}, -0.55f, -0.55f},
        {"blue's left end covered", SideEnum::Blue, {{-1.0f, 1.5f}}, -0.55f, -0.55f},
        // Three pieces cover the whole range: the striker stays where it started.
        {"the whole range covered",
         SideEnum::Red,
         {{-0.8f, -1.5f}, {0, -1.5f}, {0.8f, -1.5f}},
         0,
         1.12f},
    };
    for (const Case& c : cases) {
        CarromApp app;
        ASSERT_TRUE(app.StartTwoPlayers());
        app.DropQueen();
        app.SetPieces(c.pieces, c.side);
        Carrom_Red* s = app.Striker(c.side);
        app.StepSeconds(0.1);
        EXPECT_EQ(s->SelfSpriteRenderer->GetSprite(), nullptr)
            << c.name << ": not drawn while placed";
        EXPECT_FALSE(s->Collider->Enabled()) << c.name;
        ASSERT_TRUE(app.WaitForTurn(c.side)) << c.name;
        EXPECT_NEAR(app.At(s).x, c.x, 0.006f) << c.name;
        EXPECT_NEAR(app.At(s).y, c.side == SideEnum::Red ? -1.5f : 1.5f, 1e-5f) << c.name;
        EXPECT_NEAR(s->NewPos.x, c.newX, 0.006f) << c.name;
        EXPECT_TRUE(s->ControllBall->gameObject()->ActiveSelf()) << c.name << ": the knob is shown";
    }
}

// The knob slides the striker along its line within its limits, only while the finger
// keeps near the knob's line; let go over a piece, the striker slides back in 0.2 s.
TEST(CarromStriker, TheKnobSlidesTheStriker) {
    struct Case {
        std::string name;
        float dx, dy;  // the finger's move from the knob
        float x;
    };
    const std::vector<Case> cases = {
        {"along the line", 1.62f, 0.1f, 0.5f},
        {"past the right end", 4, 0, 1.12f},
        {"past the left end", -4, -0.2f, -1.12f},
        {"well above the line", 1.62f, 0.5f, -1.12f},
    };
    for (const Case& c : cases) {
        CarromApp app;
        ASSERT_TRUE(app.PlayTurnWith({kAside}, SideEnum::Red));
        Carrom_Red* red = app.Red();
        const Vector2 knob = app.KnobAt(red);
        // Down on the knob, off (or along) its line, then across.
        app.Touch(1).DownWorld(knob);
        app.Step();
        app.Touch(1).MoveToWorld(knob + Vector2(0, c.dy));
        app.Step();
        app.Touch(1).MoveToWorld(knob + Vector2(c.dx, c.dy));
        app.Step();
        app.Touch(1).Up();
        app.Step();
        EXPECT_NEAR(app.At(red).x, c.x, 1e-3f) << c.name;
        EXPECT_NEAR(app.At(red).y, -1.5f, 1e-5f) << c.name;
        EXPECT_EQ(red->ControlEnum, Carrom_ControlEnum::MoveX) << c.name;
    }
    CarromApp app;
    ASSERT_TRUE(app.PlayTurnWith({{0.4f, -1.2f}}, SideEnum::Red));
    Carrom_Red* red = app.Red();
    const Vector2 knob = app.KnobAt(red);
    app.Drag(1, knob, knob + Vector2(1.52f, 0));
    EXPECT_NEAR(app.At(red).x, 0.4f, 0.02f) << "let go right under the piece";
    app.StepSeconds(0.1);
    EXPECT_NEAR(app.At(red).x, (0.4f - 1.12f) / 2, 0.1f) << "half way back";
    app.StepSeconds(0.15);
    EXPECT_NEAR(app.At(red).x, -1.12f, 1e-3f);
}

// The finger's mode lasts from one touch to the next: a touch that starts neither on the
// knob nor on the striker carries on what the last one did.
TEST(CarromStriker, TheModeLastsFromOneTouchToTheNext) {
    struct Case {
        std::string name;
        bool slideFirst, tapFirst;
        bool moves, shoots;
    };
    const std::vector<Case> cases = {
        {"a touch elsewhere at the turn start", false, false, false, false},
        {"after a slide, along the knob's line", true, false, true, false},
        {"after a tap on the striker", false, true, false, true},
    };
    for (const Case& c : cases) {
        CarromApp app;
        ASSERT_TRUE(app.PlayTurnWith({kAside}, SideEnum::Red));
        Carrom_Red* red = app.Red();
        Vector2 knob = app.KnobAt(red);
        if (c.slideFirst) app.Drag(1, knob, knob + Vector2(0.5f, 0));
        if (c.tapFirst) app.Drag(1, app.At(red), app.At(red), 1);
        const Vector2 before = app.At(red);
        knob = app.KnobAt(red);
        // Lands on the knob's line far to the right of it and slides on along it.
        app.Drag(1, knob + Vector2(1.5f, 0), knob + Vector2(2.0f, 0));
        EXPECT_EQ(app.At(red).x != before.x && !red->Collider->Enabled(), c.moves) << c.name;
        EXPECT_EQ(red->Rigid->Velocity().Magnitude() > 1, c.shoots) << c.name;
        EXPECT_EQ(!red->IsCanControll, c.shoots) << c.name;
    }
}

// Pulling back shoots the other way, always at the striker's one strength; a pull that
// never leaves the striker's touch circle shoots nothing. Blue's striker plays the same
// way in its half, nothing mirrored.
TEST(CarromStriker, PullingBackAimsAndEveryShotHasOneStrength) {
    struct Case {
        std::string name;
        SideEnum side;
        Vector2 pull;  // the finger's last place, from the striker
        Vector2 velocity;
    };
    const std::vector<Case> cases = {
        {"straight down: straight up", SideEnum::Red, {0, -0.8f}, {0, 9}},
        {"a long pull down", SideEnum::Red, {0, -2.5f}, {0, 9}},
        {"to the left: to the right", SideEnum::Red, {-0.6f, 0}, {9, 0}},
        {"down to the left", SideEnum::Red, {-0.5f, -0.5f}, {6.364f, 6.364f}},
        {"blue, straight up: straight down", SideEnum::Blue, {0, 0.8f}, {0, -9}},
        {"blue, to the left: to the right", SideEnum::Blue, {-0.6f, 0}, {9, 0}},
        {"inside the touch circle", SideEnum::Red, {0.2f, -0.2f}, {0, 0}},
    };
    for (const Case& c : cases) {
        CarromApp app;
        ASSERT_TRUE(app.PlayTurnWith({kAside}, c.side)) << c.name;
        Carrom_Red* s = app.Striker(c.side);
        const Vector2 at = app.At(s);
        const int f = app.Finger(s);
        app.Touch(f).DownWorld(at);
        app.Step();
        app.Touch(f).MoveToWorld(at + c.pull * 0.5f);
        app.Step();
        app.Touch(f).MoveToWorld(at + c.pull);
        app.Step();
        if (c.velocity != Vector2()) {
            EXPECT_TRUE(s->DirectionEffect->gameObject()->ActiveSelf())
                << c.name << ": the arrow shows";
            EXPECT_FALSE(s->ControllBall->gameObject()->ActiveSelf())
                << c.name << ": the knob hides";
        }
        app.Touch(f).Up();
        app.Step();
        const Vector2 v = s->Rigid->Velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 0.25f) << c.name;
        EXPECT_NEAR(v.y, c.velocity.y, 0.25f) << c.name;
        if (c.velocity != Vector2()) {
            EXPECT_NEAR(v.Magnitude() / 9, 1, 0.03f) << c.name << ": one strength";
            EXPECT_FALSE(s->DirectionEffect->gameObject()->ActiveSelf()) << c.name;
            EXPECT_TRUE(s->Collider->Enabled()) << c.name;
            EXPECT_FALSE(s->IsCanControll) << c.name;
        } else {
            EXPECT_TRUE(s->IsCanControll) << c.name;
        }
    }
}

// A striker that drops into a pocket reports once, disappears until its side's next
// turn, costs no points, and glides to the pocket's centre. Shots that meet the board's
// edge or a piece sound.
TEST(CarromStriker, AStrikerInAPocketReportsOnceAndComesBackNextTurn) {
    CarromApp app;
    ASSERT_TRUE(app.PlayTurnWith({kAside, {0.5f, 0.5f}}, SideEnum::Red));
    Carrom_Red* red = app.Red();
    int checks = 0;
    app.Gm()->OnCheckBall.Add(app.Gm(), [&] { ++checks; });
    app.ShootAt(red, {-1.56f, -1.56f});
    ASSERT_TRUE(app.StepUntil([&] { return red->IsCollisionHole; }, 3));
    app.StepSeconds(0.05);
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(red->gameObject()->ActiveSelf());
    app.StepSeconds(0.06);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(red->gameObject()->ActiveSelf());
    EXPECT_NEAR(app.At(red).x, -1.56f, 0.02f);
    EXPECT_NEAR(app.At(red).y, -1.56f, 0.02f);
    app.StepSeconds(1);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(app.Players()->Side, SideEnum::Blue);
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 0);
    // Blue shoots straight down the board into red's edge; then red is back on its
    // baseline.
    ASSERT_TRUE(app.WaitForTurn(SideEnum::Blue));
    app.Shoot(app.Blue(), app.At(app.Blue()) + Vector2(0, 0.8f));
    ASSERT_TRUE(app.WaitForTurn(SideEnum::Red));
    EXPECT_TRUE(red->gameObject()->ActiveSelf());
    EXPECT_FALSE(red->IsCollisionHole);
    EXPECT_NEAR(app.At(red).y, -1.5f, 1e-5f);
    EXPECT_GE(app.CountSound("Carrom_Hit"), 1) << "blue's striker met the edge";
}

}  // namespace
}  // namespace games

namespace games {
namespace {

// A shot that leaves the striker where it stands (a zero direction) still comes to rest
// and the turn is decided, rather than waiting for good on a place from an earlier shot.
TEST(CarromStriker, AShotThatDoesNotMoveTheStrikerStillSettles) {
    testing::CarromApp app;
    ASSERT_TRUE(app.PlayTurnWith({{1.3f, 0.2f}}, framework::SideEnum::Red));
    // An earlier shot left the striker elsewhere.
    app.Red()->PreviousPos = {5, 5, 0};
    const int turns = app.TurnStarts();
    app.Red()->ShootBall({0, 0});
    EXPECT_TRUE(app.StepUntil([&] { return app.TurnStarts() > turns; }, 1));
    EXPECT_EQ(app.Players()->Side, framework::SideEnum::Blue);
}

}  // namespace
}  // namespace games
