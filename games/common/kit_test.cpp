// The shared arena-fight kit on its own: walls placed by the screen's shape, the bot's
// dice, the flick throw, and the fixed joystick and the cooldown button driven by
// touches.
#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/testing/test_app.h"
#include "framework/custom_event_manager.h"
#include "framework/testing/game_test_app.h"
#include "games/common/action_button.h"
#include "games/common/bot_chance.h"
#include "games/common/flick.h"
#include "games/common/joystick.h"
#include "games/common/side_walls.h"

namespace games {
namespace {

struct WallCase {
    const char* Name;
    int Width, Height;
    float Margin;
    float ExpectedX;
};
void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.Name;
}

class SideWalls : public ::testing::TestWithParam<WallCase> {};

TEST_P(SideWalls, StandJustOutsideTheView) {
    const WallCase& c = GetParam();
    engine::testing::TestOptions o;
    o.Width = c.Width;
    o.Height = c.Height;
    engine::testing::TestApp app(o);
    const float margin = c.Margin;
    engine::SceneManager::Register("KitWalls", [margin] {
        auto* walls = engine::GameObject::Create("Walls")->AddComponent<FitBorder>();
        walls->Margin = margin;
        walls->LeftBorder = engine::GameObject::Create("BorderLeft");
        walls->RightBorder = engine::GameObject::Create("BorderRight");
        walls->RightBorder->transform()->SetPosition({0, 3, 1});
    });
    app.LoadScene("KitWalls");
    app.Step();
    EXPECT_NEAR(app.Find("BorderLeft")->transform()->Position().x, -c.ExpectedX, 1e-5);
    EXPECT_NEAR(app.Find("BorderRight")->transform()->Position().x, c.ExpectedX, 1e-5);
    EXPECT_EQ(app.Find("BorderRight")->transform()->Position().y, 0);
    EXPECT_EQ(app.Find("BorderRight")->transform()->Position().z, 0);
    EXPECT_NEAR(app.Find("Walls")->GetComponent<FitBorder>()->Ratio,
                float(c.Width) / float(c.Height), 1e-6);
    EXPECT_NEAR(SideWallX(c.Margin, float(c.Width) / float(c.Height)), c.ExpectedX, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Kit, SideWalls,
                         ::testing::Values(WallCase{"Portrait_9x16", 1080, 1920, 0.5f, 3.3125f},
                                           WallCase{"Wide_2x3", 1440, 2160, 0.5f,
                                                    5.0f / 1.5f + 0.5f},
                                           WallCase{"Tall_1x2_margin08", 1000, 2000, 0.8f, 3.3f},
                                           WallCase{"Margin04", 1080, 1920, 0.4f, 3.2125f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The end walls keep their height whatever the screen; the corner places follow the
// side edges, `Inset` inside them, each at its own height.
TEST(SideWallsPlacement, EndWallsAndCornerPlaces) {
    for (auto [width, height] : {std::pair{1080, 2160}, std::pair{1440, 1920}}) {
        engine::testing::TestOptions o;
        o.Width = width;
        o.Height = height;
        engine::testing::TestApp app(o);
        engine::SceneManager::Register("KitCorners", [] {
            auto* walls = engine::GameObject::Create("Walls")->AddComponent<FitBorder>();
            walls->Margin = 4;
            walls->EndWallY = 9;
            walls->Inset = 0.25f;
            walls->TopWall = engine::GameObject::Create("Top");
            walls->BottomWall = engine::GameObject::Create("Bottom");
            walls->Inside = {{engine::GameObject::Create("LowLeft"), false, -4.6f},
                             {engine::GameObject::Create("HighRight"), true, 4.6f}};
        });
        app.LoadScene("KitCorners");
        app.Step();
        const float half = 5.0f * float(width) / float(height);
        auto at = [&](const char* name) { return app.Find(name)->transform()->Position(); };
        EXPECT_EQ(at("Top"), engine::Vector3(0, 9, 0));
        EXPECT_EQ(at("Bottom"), engine::Vector3(0, -9, 0));
        EXPECT_EQ(at("LowLeft"), engine::Vector3(-(half - 0.25f), -4.6f, 0));
        EXPECT_EQ(at("HighRight"), engine::Vector3(half - 0.25f, 4.6f, 0));
    }
}

TEST(BotChance, WeightsPickTheLevelsShareOfTen) {
    engine::testing::TestApp app;
    const BotWeightTable weights{2, 4, 7};
    EXPECT_EQ(weights[framework::BotLevel::Easy], 2);
    EXPECT_EQ(weights[framework::BotLevel::Normal], 4);
    EXPECT_EQ(weights[framework::BotLevel::Hard], 7);
    struct Case {
        int Weight;
        int MinActs, MaxActs;  // of 10,000 draws
    };
    for (Case c :
         {Case{0, 0, 0}, Case{10, 10000, 10000}, Case{7, 6800, 7200}, Case{1, 900, 1100}}) {
        int acts = 0;
        for (int i = 0; i < 10000; ++i) acts += BotActs(c.Weight) ? 1 : 0;
        EXPECT_GE(acts, c.MinActs) << "weight " << c.Weight;
        EXPECT_LE(acts, c.MaxActs) << "weight " << c.Weight;
    }
    // The draw is the app's seeded one: the same seed gives the same decisions.
    engine::Random::InitState(42);
    std::vector<bool> first;
    for (int i = 0; i < 32; ++i) first.push_back(BotActs(weights, framework::BotLevel::Normal));
    engine::Random::InitState(42);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(BotActs(weights, framework::BotLevel::Normal), first[i]) << i;
}

// A flick is measured over its last MinDragTime: from the latest sample at least that
// long before the last one, else from the first; only its direction counts.
TEST(Flick, MeasuredOverTheEndOfTheDrag) {
    using framework::TouchData;
    using engine::Vector2;
    struct Case {
        const char* Name;
        std::vector<TouchData> Samples;
        Vector2 Direction;
    };
    // Times in eighths and sixty-fourths of a second, so the sums are exact.
    const float minDragTime = 0.125f;
    const std::vector<Case> cases = {
        {"no samples", {}, {0, 0}},
        {"a tap", {{{1, 1}, 5.0f}}, {0, 0}},
        {"a short flick from its first sample",
         {{{0, 0}, 5.0f}, {{0, 0.2f}, 5.03125f}, {{0.1f, 0.4f}, 5.0625f}},
         Vector2(0.1f, 0.4f).Normalized()},
        // A long drag that turns: only its last eighth of a second counts.
        {"a long drag that turns at its end",
         {{{0, 0}, 5.0f}, {{0, 3}, 5.5f}, {{0, 4}, 5.875f}, {{1, 4}, 5.9375f}, {{2, 4}, 6.0f}},
         {1, 0}},
        {"exactly MinDragTime before the last counts",
         {{{0, 0}, 1.0f}, {{0, -1}, 1.5f}, {{3, -1}, 1.625f}},
         {1, 0}},
        {"a finger held still before it lifts",
         {{{0, 0}, 1.0f}, {{2, 2}, 1.25f}, {{2, 2}, 1.5f}},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Vector2 d = FlickDirection(c.Samples, minDragTime);
        EXPECT_NEAR(d.x, c.Direction.x, 1e-5f);
        EXPECT_NEAR(d.y, c.Direction.y, 1e-5f);
        // The speed is the throw's own, not the finger's.
        const Vector2 v = FlickVelocity(c.Samples, minDragTime, 20);
        EXPECT_NEAR(v.Magnitude(), c.Direction.Magnitude() * 20, 1e-4f);
    }
    EXPECT_EQ(FlickStart({}, 0.1f), nullptr);
}

}  // namespace
}  // namespace games

// ---- the joystick and the action button, through the split-screen dispatcher ----

namespace games {
namespace {

using framework::testing::GameTestApp;

class CountingButton : public ActionButton {
  public:
    int Acts = 0;
    bool Open = true;
    bool IsOpen() const override { return Open; }

  protected:
    void Act() override { ++Acts; }
};

constexpr const char* kControlsScene = "KitControls";

void BuildControls() {
    engine::SceneMaker s;
    s.Camera();
    engine::GameObject* stick = s.Object("Stick", nullptr, {-1.5f, -3, 0});
    engine::GameObject* dot = s.Object("Dot", stick->transform());
    auto* j = stick->AddComponent<FixedJoystick>();
    j->JoystickDotTransform = dot->transform();
    j->JoystickMaxRadius = 0.36f;
    // A blue joystick that hears the whole top half from its first start.
    engine::GameObject* half = s.Object("HalfStick", nullptr, {0, 4, 0});
    auto* h = half->AddComponent<FixedJoystick>();
    h->JoystickDotTransform = s.Object("HalfDot", half->transform())->transform();
    h->StartRegion = h->DragRegion = framework::TouchRegionType::Blue;
    h->BindAt = JoystickBindTime::FirstStart;
    h->HideInBotMode = true;
    engine::GameObject* button =
        s.Sprite("Button", engine::Sprite::Placeholder("Button", {100, 100}), {1.5f, -3, 0});
    auto* b = button->AddComponent<CountingButton>();
    b->Cooldown = 1;
    b->ButtonRadius = 0.5f;
    b->CooldownLayer = button->GetComponent<engine::SpriteRenderer>();
}

struct ControlsApp : GameTestApp {
    ControlsApp() {
        engine::SceneManager::Register(kControlsScene, BuildControls);
        OpenGame(kControlsScene);
        auto* hub = framework::CustomEventManager::Instance();
        hub->OnStartCountdown.Raise();
        hub->OnNewGame.Raise();
        Step();
    }
    FixedJoystick* Stick() { return Find<FixedJoystick>("Stick"); }
    CountingButton* Button() { return Find<CountingButton>("Button"); }
};

TEST(KitControls, JoystickMeasuresFromTheLandingPoint) {
    ControlsApp app;
    FixedJoystick* j = app.Stick();
    ASSERT_NE(j, nullptr);
    struct Case {
        engine::Vector2 Drag;
        engine::Vector2Int FourWay;
    };
    for (Case c :
         {Case{{0, 0}, {0, 0}}, Case{{0.5f, 1}, {0, 1}}, Case{{1, 1}, {0, 1}},
          Case{{-1, 0.9f}, {-1, 0}}, Case{{0.2f, -0.1f}, {1, 0}}, Case{{0, -2}, {0, -1}}}) {
        const engine::Vector2 from{-2, -2};  // anywhere in the bottom-left quarter
        app.Touch(1).DownWorld(from);
        app.Step();
        app.Touch(1).MoveToWorld(from + c.Drag);
        app.Step();
        const engine::Vector2 n = FixedJoystick::Normalized(c.Drag);
        EXPECT_NEAR(j->NormalizeJoyStickDragVector.x, n.x, 1e-3) << c.Drag.ToString();
        EXPECT_NEAR(j->NormalizeJoyStickDragVector.y, n.y, 1e-3) << c.Drag.ToString();
        EXPECT_EQ(j->NormalizeJoystickDragVectorInt, c.FourWay) << c.Drag.ToString();
        // The dot shows the drag, no longer than the radius.
        const engine::Vector3 dot = j->JoystickDotTransform->LocalPosition();
        EXPECT_NEAR(engine::Vector2(dot.x, dot.y).Magnitude(),
                    std::min(c.Drag.Magnitude(), j->JoystickMaxRadius), 2e-3)
            << c.Drag.ToString();
        app.Touch(1).Up();
        app.Step();
        EXPECT_EQ(j->NormalizeJoystickDragVectorInt, engine::Vector2Int(0, 0));
        EXPECT_EQ(j->JoystickDotTransform->LocalPosition(), engine::Vector3(0, 0, 0));
    }
    // The hub's game over puts a held joystick back to rest.
    app.Touch(1).DownWorld({-2, -2});
    app.Step();
    app.Touch(1).MoveToWorld({-2, -1});
    app.Step();
    EXPECT_EQ(j->NormalizeJoystickDragVectorInt, engine::Vector2Int(0, 1));
    framework::CustomEventManager::Instance()->OnGameOver.Raise(framework::SideEnum::Red);
    EXPECT_EQ(j->NormalizeJoystickDragVectorInt, engine::Vector2Int(0, 0));
}

// Bound to a half from its first start, a finger landing anywhere in that half drives
// it; against the bot it hides at the countdown and keeps hearing (nobody reads it).
TEST(KitControls, HalfJoystickBoundAtFirstStartHidesAgainstTheBot) {
    for (bool pvp : {true, false}) {
        SCOPED_TRACE(pvp ? "two players" : "against the bot");
        ControlsApp app;
        auto* j = app.Find<FixedJoystick>("HalfStick");
        framework::GameConfig::SetPVPMode(pvp);
        framework::CustomEventManager::Instance()->OnStartCountdown.Raise();
        EXPECT_EQ(j->gameObject()->ActiveSelf(), pvp);
        EXPECT_TRUE(j->IsBound());
        for (engine::Vector2 from : {engine::Vector2(-2.4f, 1), engine::Vector2(1.6f, 4.5f)}) {
            app.Touch(3).DownWorld(from);
            app.Step();
            app.Touch(3).MoveToWorld(from + engine::Vector2(0.5f, 0));
            app.Step();
            EXPECT_EQ(j->NormalizeJoyStickDragVector, engine::Vector2(1, 0)) << from.ToString();
            app.Touch(3).Up();
            app.Step();
            EXPECT_EQ(j->NormalizeJoyStickDragVector, engine::Vector2(0, 0));
        }
        EXPECT_EQ(app.Stick()->NormalizeJoyStickDragVector, engine::Vector2(0, 0))
            << "the bottom-left joystick heard nothing";
        framework::GameConfig::SetPVPMode(false);
    }
}

TEST(KitControls, HeldButtonActsEachTimeItsCooldownEnds) {
    ControlsApp app;
    CountingButton* b = app.Button();
    ASSERT_NE(b, nullptr);
    // A press beside the square does nothing.
    app.Touch(2).DownWorld({1.5f + 0.6f, -3});
    app.StepSeconds(0.5);
    app.Touch(2).Up();
    app.Step();
    EXPECT_EQ(b->Acts, 0);
    EXPECT_FLOAT_EQ(b->CooldownLayer->material().GetFloat(kClipAngle), 360);
    // Held on the square for 2.5 s with a cooldown of 1 s: three actions.
    app.Touch(2).DownWorld({1.5f + 0.45f, -3 - 0.45f});
    app.Step(2);
    EXPECT_EQ(b->Acts, 1);
    app.StepSeconds(0.5);
    // Half the cooldown gone: the wipe shows half a circle.
    EXPECT_NEAR(b->CooldownLayer->material().GetFloat(kClipAngle), 180, 360 * 2.0 / 60);
    app.StepSeconds(2.0);
    EXPECT_EQ(b->Acts, 3);
    app.Touch(2).Up();
    EXPECT_FLOAT_EQ(CooldownWipeAngle(-3, 1), 360);
    EXPECT_FLOAT_EQ(CooldownWipeAngle(1, 1), 0);
    EXPECT_FLOAT_EQ(CooldownWipeAngle(0.25f, 1), 270);
}

TEST(KitControls, AClosedButtonRefusesWithoutStartingItsCooldown) {
    ControlsApp app;
    CountingButton* b = app.Button();
    ASSERT_NE(b, nullptr);
    b->Open = false;
    app.Touch(2).DownWorld({1.5f, -3});
    app.StepSeconds(0.5);
    EXPECT_EQ(b->Acts, 0);
    EXPECT_LE(b->CooldownTimer, 0);
    EXPECT_FLOAT_EQ(b->CooldownLayer->material().GetFloat(kClipAngle), 360);
    // Opened under a held finger: it acts at once, then after each cooldown.
    b->Open = true;
    app.Step();
    EXPECT_EQ(b->Acts, 1);
    EXPECT_GT(b->CooldownTimer, 0.9f);
    app.StepSeconds(1.05);
    EXPECT_EQ(b->Acts, 2);
    app.Touch(2).Up();
}

}  // namespace
}  // namespace games

namespace games {
namespace {

// The variant that takes its start point only from a landing in the left quarter while
// drags and lifts come from the whole half.
TEST(KitControls, AStickThatStartsInAQuarterAndSteersAcrossTheHalf) {
    ControlsApp app;
    FixedJoystick* j = app.Stick();
    ASSERT_NE(j, nullptr);
    j->UnbindTouch();
    j->StartRegion = framework::TouchRegionType::RedLeft;
    j->DragRegion = framework::TouchRegionType::Red;
    j->BindTouch();
    const engine::Vector2 left{-1.5f, -3}, right{1.5f, -3};
    auto expectDirection = [&](engine::Vector2 want, const char* what) {
        EXPECT_NEAR(j->NormalizeJoyStickDragVector.x, want.x, 1e-3) << what;
        EXPECT_NEAR(j->NormalizeJoyStickDragVector.y, want.y, 1e-3) << what;
    };
    // Landing left, then sliding on over the middle into the right quarter: still steering.
    app.Touch(1).DownWorld(left);
    app.Step();
    EXPECT_EQ(j->InitTouchPos, left);
    app.Touch(1).MoveToWorld(left + engine::Vector2(0.5f, 0));
    app.Step();
    expectDirection({1, 0}, "a slide right");
    app.Touch(1).MoveToWorld(right);
    app.Step(2);
    expectDirection({1, 0}, "past the middle of the half");
    app.Touch(1).Up();
    app.Step();
    expectDirection({0, 0}, "lifted");
    // A thumb landing in the right quarter steers from the last left landing.
    app.Touch(2).DownWorld(right + engine::Vector2(0, 0.4f));
    app.Step(2);
    EXPECT_EQ(j->InitTouchPos, left);
    expectDirection((right + engine::Vector2(0, 0.4f) - left).Normalized(),
                    "from the left landing");
    app.Touch(2).Up();
    app.Step();
    expectDirection({0, 0}, "lifted in the right quarter");
    EXPECT_EQ(j->JoystickDotTransform->LocalPosition(), engine::Vector3(0, 0, 0));
}

}  // namespace
}  // namespace games
