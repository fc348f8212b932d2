// The split-screen touch dispatcher, frame by frame: which region events each finger
// raises, in which order.
#include "framework/touch_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/scene_builder.h"
#include "framework/custom_event_manager.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/test_scenes.h"

namespace framework {
namespace {

using testing::GameTestApp;

// One step of a script: a finger action or a hub event. X and Y are screen pixels and count only
// for Down and Move; NewGame and GameOver use neither them nor Id.
struct Op {
    enum Kind { Down, Move, Up, Cancel, NewGame, GameOver } What;
    int Id = 0;
    float X = 0, Y = 0;
};
// All Ops take effect before the one app step that Expected describes. With no Ops the fingers
// already down are simply held for another frame.
struct Frame {
    std::vector<Op> Ops;
    // Stops of regions that a finger slid out of come first, then the other events in RegionList
    // order, where BlueLeft precedes BlueRight. An empty string demands a silent frame.
    std::string Expected;  // the events of the frame, in order, space separated
};
struct TouchCase {
    // Also becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* Name;
    // When false, touch stays off until the script itself raises NewGame.
    bool StartEnabled;
    std::vector<Frame> Frames;
};
// Test names and failure messages show the case by its name.
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.Name;
}

// Hears all 21 events of the dispatcher.
class TouchLog {
  public:
    // Each label has to match the event hooked beside it, as the expected strings are compared
    // with these labels.
    explicit TouchLog(TouchController& t) {
        Hook(t.OnStartTouching_RedSide, "OnStartTouching_RedSide");
        Hook(t.OnTouching_RedSide, "OnTouching_RedSide");
        Hook(t.OnStopTouching_RedSide, "OnStopTouching_RedSide");
        Hook(t.OnStartTouching_BlueSide, "OnStartTouching_BlueSide");
        Hook(t.OnTouching_BlueSide, "OnTouching_BlueSide");
        Hook(t.OnStopTouching_BlueSide, "OnStopTouching_BlueSide");
        Hook(t.OnStartTouching_RedSide_Left, "OnStartTouching_RedSide_Left");
        Hook(t.OnTouching_RedSide_Left, "OnTouching_RedSide_Left");
        Hook(t.OnStopTouching_RedSide_Left, "OnStopTouching_RedSide_Left");
        Hook(t.OnStartTouching_RedSide_Right, "OnStartTouching_RedSide_Right");
        Hook(t.OnTouching_RedSide_Right, "OnTouching_RedSide_Right");
        Hook(t.OnStopTouching_RedSide_Right, "OnStopTouching_RedSide_Right");
        Hook(t.OnStartTouching_BlueSide_Right, "OnStartTouching_BlueSide_Right");
        Hook(t.OnTouching_BlueSide_Right, "OnTouching_BlueSide_Right");
        Hook(t.OnStopTouching_BlueSide_Right, "OnStopTouching_BlueSide_Right");
        Hook(t.OnStartTouching_BlueSide_Left, "OnStartTouching_BlueSide_Left");
        Hook(t.OnTouching_BlueSide_Left, "OnTouching_BlueSide_Left");
        Hook(t.OnStopTouching_BlueSide_Left, "OnStopTouching_BlueSide_Left");
        Hook(t.OnStartTouching, "OnStartTouching");
        Hook(t.OnTouching, "OnTouching");
        Hook(t.OnStopTouching, "OnStopTouching");
    }
    // Returns the names heard since the last call and forgets them, so each frame is checked
    // alone. Positions is not cleared and keeps growing.
    std::string Take() {
        std::string s;
        for (auto& n : names_) s += (s.empty() ? "" : " ") + n;
        names_.clear();
        return s;
    }
    // Filled by start and touching events only, so its indexes do not line up with the names once
    // a stop has been heard.
    std::vector<engine::Vector2> Positions;

  private:
    void Hook(engine::Event<engine::Vector2>& e, const char* name) {
        // The handler keeps `this`, so the log must stay at one address while events can still be
        // raised.
        e.Add([this, name](engine::Vector2 p) {
            names_.push_back(name);
            Positions.push_back(p);
        });
    }
    // Stop events carry no position. Both overloads append to the same list, which is what
    // preserves the order across different events.
    void Hook(engine::Event<>& e, const char* name) {
        e.Add([this, name] { names_.push_back(name); });
    }
    std::vector<std::string> names_;
};

// 1080 x 1920: the middle lines are y = 960 and x = 540.
const std::vector<TouchCase> kCases = {
    {"OneFingerBottomLeftStartsThenTouchesEveryFrame",
     true,
     {{{{Op::Down, 1, 200, 300}},
       "OnStartTouching_RedSide OnStartTouching_RedSide_Left OnStartTouching"},
      {{}, "OnTouching_RedSide OnTouching_RedSide_Left OnTouching"},
      {{}, "OnTouching_RedSide OnTouching_RedSide_Left OnTouching"}}},
    {"SecondFingerInTheSameHalfTakesOnlyTheOtherQuarter",
     true,
     {{{{Op::Down, 1, 200, 300}},
       "OnStartTouching_RedSide OnStartTouching_RedSide_Left OnStartTouching"},
      {{{Op::Down, 2, 800, 300}},
       "OnTouching_RedSide OnTouching_RedSide_Left OnStartTouching_RedSide_Right OnTouching"}}},
    {"SlideAcrossTheMiddleStopsTheHalfAndQuarterOnce",
     true,
     {{{{Op::Down, 1, 200, 300}},
       "OnStartTouching_RedSide OnStartTouching_RedSide_Left OnStartTouching"},
      {{{Op::Move, 1, 200, 1200}}, "OnStopTouching_RedSide OnStopTouching_RedSide_Left OnTouching"},
      {{{Op::Move, 1, 250, 1300}}, "OnTouching"},
      {{}, "OnTouching"}}},
    {"LiftedFingerStopsAndFreesItsRegions",
     true,
     {{{{Op::Down, 1, 200, 300}},
       "OnStartTouching_RedSide OnStartTouching_RedSide_Left OnStartTouching"},
      {{{Op::Up, 1}}, "OnStopTouching_RedSide OnStopTouching_RedSide_Left OnStopTouching"},
      {{{Op::Down, 2, 800, 1500}},
       "OnStartTouching_BlueSide OnStartTouching_BlueSide_Left OnStartTouching"}}},
    {"MiddleLinesBelongToTheBottomAndTheLeft",
     true,
     {{{{Op::Down, 1, 540, 960}},
       "OnStartTouching_RedSide OnStartTouching_RedSide_Left OnStartTouching"},
      {{{Op::Up, 1}}, "OnStopTouching_RedSide OnStopTouching_RedSide_Left OnStopTouching"},
      {{}, ""},
      {{{Op::Down, 2, 540, 961}},
       "OnStartTouching_BlueSide OnStartTouching_BlueSide_Right OnStartTouching"}}},
    {"CancelledTouchRaisesNothingAndKeepsItsRegionsUntilNoFingerIsDown",
     true,
     {{{{Op::Down, 1, 200, 300}, {Op::Down, 2, 800, 1500}},
       "OnStartTouching_RedSide OnStartTouching_BlueSide OnStartTouching_RedSide_Left "
       "OnStartTouching_BlueSide_Left OnStartTouching"},
      {{{Op::Cancel, 1}}, "OnTouching_BlueSide OnTouching_BlueSide_Left"},
      {{{Op::Down, 3, 300, 200}}, "OnTouching_BlueSide OnTouching_BlueSide_Left"},
      {{{Op::Up, 2}, {Op::Up, 3}}, "OnStopTouching_BlueSide OnStopTouching_BlueSide_Left"},
      {{}, ""},
      {{{Op::Down, 4, 300, 200}},
       "OnStartTouching_RedSide OnStartTouching_RedSide_Left OnStartTouching"}}},
    {"NothingWhileAGameOverPanelShows",
     true,
     {{{{Op::GameOver}, {Op::Down, 1, 200, 300}}, ""},
      {{{Op::Move, 1, 200, 1300}}, ""},
      {{{Op::Up, 1}}, ""}}},
    {"AFingerDownBeforePlayStartsGetsNoRegion",
     false,
     {{{{Op::Down, 1, 200, 300}}, ""},
      {{{Op::NewGame}}, ""},
      {{{Op::Move, 1, 220, 320}}, ""},
      {{{Op::Down, 2, 800, 1500}},
       "OnStartTouching_BlueSide OnStartTouching_BlueSide_Left OnStartTouching"}}},
    {"EveryGameStartsWithFreeRegions",
     true,
     {{{{Op::Down, 1, 200, 300}},
       "OnStartTouching_RedSide OnStartTouching_RedSide_Left OnStartTouching"},
      // The next game starts while touch is still on (no end event came between).
      {{{Op::NewGame}}, ""},
      {{{Op::Move, 1, 220, 320}}, ""},
      {{{Op::Down, 2, 800, 300}},
       "OnStartTouching_RedSide OnStartTouching_RedSide_Right OnStartTouching"}}},
    {"OwnersLeftFromTheLastGameAreNotHandedToANewFinger",
     true,
     {{{{Op::Down, 1, 200, 300}},
       "OnStartTouching_RedSide OnStartTouching_RedSide_Left OnStartTouching"},
      {{{Op::GameOver}, {Op::Up, 1}}, ""},
      {{{Op::NewGame}, {Op::Down, 1, 800, 1500}},
       "OnStartTouching_BlueSide OnStartTouching_BlueSide_Left OnStartTouching"}}},
};

// The leading :: is needed, because inside this namespace a bare testing:: finds
// framework::testing. The plain TESTs below share the name but not this fixture; the parameterised
// ones are listed under the Cases/ prefix.
class TouchDispatch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchDispatch, RaisesTheRegionEventsInOrder) {
    const TouchCase& c = GetParam();
    GameTestApp app;
    app.BuildManagers();
    engine::SceneMaker().Camera();
    app.Step();  // the dispatcher hears the hub one frame after it starts
    auto* hub = CustomEventManager::Instance();
    auto* touch = TouchController::Instance();
    ASSERT_TRUE(hub && touch);
    // Raised before the log is hooked up and before any finger is down, so every script begins
    // with free regions.
    if (c.StartEnabled) hub->OnNewGame.Raise();
    TouchLog log(*touch);
    int n = 0;
    for (const Frame& f : c.Frames) {
        // Hub events act at once, while finger actions are seen by the dispatcher in the step
        // below. With GameOver and Up in one frame, touch is therefore already off when the lift
        // is looked at, and no stop is raised.
        for (const Op& op : f.Ops) {
            switch (op.What) {
                case Op::Down:
                    app.Touch(op.Id).Down(op.X, op.Y);
                    break;
                case Op::Move:
                    app.Touch(op.Id).MoveTo(op.X, op.Y);
                    break;
                case Op::Up:
                    app.Touch(op.Id).Up();
                    break;
                case Op::Cancel:
                    app.Touch(op.Id).Cancel();
                    break;
                case Op::NewGame:
                    hub->OnNewGame.Raise();
                    break;
                case Op::GameOver:
                    // The dispatcher ignores the winner, so any side would do.
                    hub->OnGameOver.Raise(SideEnum::None);
                    break;
            }
        }
        app.Step();
        // Frames are counted from 0 in the failure message.
        EXPECT_EQ(log.Take(), f.Expected) << "frame " << n;
        ++n;
    }
}

// Names each test after its case instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Cases, TouchDispatch, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TouchDispatch, PositionsAreTheMainCamerasWorldPoints) {
    GameTestApp app;
    app.BuildManagers();
    engine::SceneMaker().Camera();
    app.Step();
    CustomEventManager::Instance()->OnNewGame.Raise();
    TouchLog log(*TouchController::Instance());
    // Exactly on both middle lines, so the finger belongs to Red and RedLeft.
    app.Touch(1).Down(540, 960);
    app.Step();
    // The top right corner lies outside Red and RedLeft. Both stop without a position, and only
    // Full adds one: 3 starts + 1 touching = 4.
    app.Touch(1).MoveTo(1080, 1920);
    app.Step();
    // An ASSERT, because the indexes read below would be out of range if fewer positions had
    // arrived.
    ASSERT_EQ(log.Positions.size(), 4u);  // Red, RedLeft and Full start; Full touching
    engine::Vector3 centre = engine::Camera::Main()->ScreenToWorldPoint({540, 960, 0});
    EXPECT_NEAR(log.Positions[0].x, centre.x, 1e-4);
    EXPECT_NEAR(log.Positions[0].y, centre.y, 1e-4);
    EXPECT_NEAR(log.Positions[3].y, 5.0f, 1e-3);  // the top edge of a half-height of 5
    // One pixel above the middle is blue's; x = 540 still counts as left, which is BlueRight, and
    // x = 541 is the first column of BlueLeft.
    EXPECT_EQ(TouchController::Instance()->GetTouchRegion_Split_4(540, 961),
              TouchRegionType::BlueRight);
    EXPECT_EQ(TouchController::Instance()->GetTouchRegion_Split_4(541, 961),
              TouchRegionType::BlueLeft);
}

TEST(TouchDispatch, AFingerOnAPopupOrButtonOverTheGameIsTheirsAlone) {
    GameTestApp app;
    app.BuildManagers();
    engine::SceneMaker s;
    s.Camera();
    // A popup card over the bottom-left quarter, as the shell draws its panels.
    engine::Ui shell = s.Canvas("Shell", 100);
    // The marker goes on the canvas and not on the card, so this also checks that the search
    // climbs to a parent.
    shell.Add<GameTouchShield>();
    engine::Ui card = s.Image(shell, "Card", nullptr, {400, 400});
    card.Pos(-340, -560);  // canvas centre (540, 960): the card spans x 0..400, y 200..600
    app.Step();
    CustomEventManager::Instance()->OnNewGame.Raise();
    TouchLog log(*TouchController::Instance());
    // The centre of the card: 540 - 340 = 200 and 960 - 560 = 400.
    app.Touch(1).Down(200, 400);
    app.Step();
    EXPECT_EQ(log.Take(), "");
    // Now above the card's top edge at y = 600. The finger still gets nothing, because regions are
    // claimed only on landing.
    app.Touch(1).MoveTo(200, 800);
    app.Step();
    EXPECT_EQ(log.Take(), "");
    // Beside the card the game hears the finger (every region is still free), also while
    // it slides over the card.
    app.Touch(2).Down(700, 400);
    app.Step();
    // Finger 2 could not have taken the half and the whole screen if finger 1 held them, so this
    // also proves that finger 1 claimed nothing.
    EXPECT_EQ(log.Take(), "OnStartTouching_RedSide OnStartTouching_RedSide_Right OnStartTouching");
    // x = 300 is over the card and left of the middle at 540. Only the right quarter is lost; the
    // half and the whole screen go on, and the free left quarter is not taken up.
    app.Touch(2).MoveTo(300, 400);
    app.Step();
    EXPECT_EQ(log.Take(), "OnStopTouching_RedSide_Right OnTouching_RedSide OnTouching");
    // A hidden card shields nothing.
    card.Active(false);
    app.Touch(1).Up();
    app.Touch(2).Up();
    app.Step(2);
    // Throws away the stops of finger 2, so the next check sees finger 3 alone.
    log.Take();
    // The same point that was shielded at the start of the test, now with the card hidden.
    app.Touch(3).Down(200, 400);
    app.Step();
    EXPECT_EQ(log.Take(), "OnStartTouching_RedSide OnStartTouching_RedSide_Left OnStartTouching");
}

TEST(TouchDispatch, LeavingTheSceneEndsTheGamesTouches) {
    GameTestApp app;
    app.BuildManagers();
    engine::SceneMaker().Camera();
    app.Step();
    auto* touch = TouchController::Instance();
    CustomEventManager::Instance()->OnNewGame.Raise();
    app.Touch(1).Down(200, 300);
    app.Step();
    // Makes sure a region is really owned first; otherwise the checks after the scene change would
    // pass without proving anything.
    ASSERT_NE(touch->RegionTouchDict[static_cast<size_t>(TouchRegionType::Red)], -1);
    // Left without a game-over or exit event (the tournament's in-game quit does so).
    app.LoadScene(testing::kTestSoloScene);
    app.Step();
    // The same controller is looked at before and after the load, as it is a persistent singleton
    // that outlives the scene.
    EXPECT_FALSE(touch->IsTouchEnable);
    for (int owner : touch->RegionTouchDict) EXPECT_EQ(owner, -1);
    // Hooked up only after the scene change, so it hears just what the two fingers below cause.
    TouchLog log(*touch);
    app.Touch(1).Up();
    // Lands where finger 1 claimed its regions earlier. They are free again, but with touch off
    // neither this landing nor the lift of finger 1 raises an event.
    app.Touch(2).Down(200, 300);
    app.Step();
    EXPECT_EQ(log.Take(), "");
}

}  // namespace
}  // namespace framework
