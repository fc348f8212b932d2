// The chase games' joysticks under fingers: the keep-away joystick's role and the end of
// its turn, and the maze's snapped direction at rest and on a long drag.
#include "games/chase/joysticks/joysticks.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/custom_event_manager.h"
#include "framework/testing/game_test_app.h"

namespace games {
namespace {

using engine::Vector2;
using engine::Vector2Int;

// The two sticks listen to opposite regions: the tests' touches at negative y are for the red one,
// those at positive y for the blue one.
void BuildSticks() {
    engine::SceneMaker s;
    s.Camera();
    engine::Ui canvas = s.Canvas("Sticks");
    engine::Ui picture = s.Image(canvas, "Picture", nullptr, {150, 150});
    engine::Ui knob = s.Image(picture, "Knob", nullptr, {60, 60});
    // Hidden at first, so a visible picture later proves that the stick took the finger.
    picture.Active(false);
    auto* piggy = s.Object("RedGhostStick")->AddComponent<PiggyInTheMiddle_Joystick>();
    piggy->IsRedGhostTurn = true;
    piggy->StartRegion = piggy->DragRegion = framework::TouchRegionType::Red;
    piggy->JoyStick = picture;
    piggy->JoyStickRect = picture.Rect();
    piggy->JoyStickCenter = knob.Rect();
    piggy->Canvas = canvas.Get<engine::Canvas>();
    engine::GameObject* board = s.Object("MazeStick", nullptr, {1, 3, 0});
    auto* maze = board->AddComponent<MazeRunner_JoyStick>();
    maze->JoystickDotTransform = s.Object("Dot", board->transform())->transform();
    maze->StartRegion = maze->DragRegion = framework::TouchRegionType::Blue;
}

struct SticksApp : framework::testing::GameTestApp {
    SticksApp() {
        engine::SceneManager::Register("ChaseSticks", BuildSticks);
        OpenGame("ChaseSticks");
        // The scene builds only the sticks, so the start events are raised by hand, countdown
        // first, and one frame runs before a test's first touch.
        framework::Hub()->OnStartCountdown.Raise();
        framework::Hub()->OnNewGame.Raise();
        Step();
    }
};

TEST(ChaseJoysticks, KeepAwaySteersOnlyInItsRoleAndKeepsItsDirectionAfterItsTurn) {
    SticksApp app;
    auto* j = app.Find<PiggyInTheMiddle_Joystick>("RedGhostStick");
    // The stick's flag is true, so this call never reaches OnJoyStick and the drag below must
    // change nothing.
    j->OnJoystick(false);  // the other role
    app.Touch(1).DownWorld({0, -2});
    app.Step();
    app.Touch(1).MoveToWorld({1, -2});
    app.Step();
    EXPECT_FALSE(app.Find("Sticks/Picture")->ActiveSelf());
    EXPECT_EQ(j->NormalizeJoyStickDragVector, Vector2(0, 0));
    // Ends the ignored touch, so that the next one lands afresh in the stick's own role.
    app.Touch(1).Up();
    app.Step();

    j->OnJoystick(true);
    app.Touch(1).DownWorld({0, -2});
    app.Step();
    app.Touch(1).MoveToWorld({0, -3});
    app.Step();
    EXPECT_TRUE(app.Find("Sticks/Picture")->ActiveSelf());
    EXPECT_NEAR(j->NormalizeJoyStickDragVector.y, -1, 1e-4);
    // The argument is ignored: either value runs OnEndGame. The checks follow without a frame
    // between, so both objects must go inactive within the call.
    j->OnEndTurn(true);
    EXPECT_FALSE(app.Find("RedGhostStick")->ActiveSelf());
    EXPECT_FALSE(app.Find("Sticks/Picture")->ActiveSelf());
    // From the landing point (0, -2) this drag points right, with y 0; a y still at -1 shows that
    // the move was not read.
    app.Touch(1).MoveToWorld({1, -2});
    app.Step(2);
    EXPECT_NEAR(j->NormalizeJoyStickDragVector.y, -1, 1e-4) << "the last direction, until the lift";
    // The stick's object is inactive by now, yet the lift must still reach it to clear the
    // direction.
    app.Touch(1).Up();
    app.Step();
    EXPECT_EQ(j->NormalizeJoyStickDragVector, Vector2(0, 0));
}

// A finger resting where it landed publishes no direction at all, not a step down.
TEST(ChaseJoysticks, TheMazeSnapIsZeroAtRest) {
    SticksApp app;
    auto* j = app.Find<MazeRunner_JoyStick>("MazeStick");
    app.Touch(2).DownWorld({-1, 2});
    app.Step(3);
    EXPECT_EQ(j->NormalizeJoystickDragVectorInt, Vector2Int(0, 0));
    EXPECT_EQ(j->NormalizeJoyStickDragVector, Vector2(0, 0));
    // The drag from the landing point is (1.5, -0.2): mostly sideways, so it snaps to (1, 0), and
    // about 1.51 long, well past the 0.56 radius.
    app.Touch(2).MoveToWorld({0.5f, 1.8f});
    app.Step();
    EXPECT_EQ(j->NormalizeJoystickDragVectorInt, Vector2Int(1, 0));
    const engine::Vector3 dot = j->JoystickDotTransform->LocalPosition();
    EXPECT_NEAR(Vector2(dot.x, dot.y).Magnitude(), 0.56f, 1e-3)
        << "a long drag holds the dot at its radius";
    app.Touch(2).Up();
    app.Step();
    EXPECT_EQ(j->NormalizeJoystickDragVectorInt, Vector2Int(0, 0));
}

}  // namespace
}  // namespace games
