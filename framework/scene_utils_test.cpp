// The small scene components, and the long-lived managers across scene loads.
#include "framework/scene_utils.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/tween_shortcuts.h"
#include "engine/ui.h"
#include "framework/custom_event_manager.h"
#include "framework/game_manager.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/test_scenes.h"

namespace framework {
namespace {

using testing::GameTestApp;

// One screen size in pixels and the match value AutoCanvas should choose for it.
struct CanvasCase {
    int Width, Height;
    float Match;
};

TEST(SceneUtils, AutoCanvasMatchesHeightOnlyOnWideScreens) {
    // The aspects are 0.5625, about 0.667 and exactly 0.63. The last sits on the threshold and
    // must still count as narrow.
    for (CanvasCase c :
         {CanvasCase{1080, 1920, 0}, CanvasCase{1440, 2160, 1}, CanvasCase{630, 1000, 0}}) {
        engine::testing::TestOptions o;
        o.Width = c.Width;
        o.Height = c.Height;
        GameTestApp app(o);
        engine::CanvasScaler* scaler = nullptr;
        engine::BuildBatch([&] {
            engine::SceneMaker s;
            s.Camera();
            engine::Ui canvas = s.Canvas();
            scaler = canvas.Get<engine::CanvasScaler>();
            // Neither possible result, so a match of 0 or 1 afterwards proves that the component
            // wrote it.
            scaler->MatchWidthOrHeight = 0.5f;
            canvas.Add<AutoCanvas>();
        });
        EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight, c.Match) << c.Width << "x" << c.Height;
    }
}

TEST(SceneUtils, TransformDockPlacesObjectsAtTheCameraEdges) {
    GameTestApp app;
    engine::SceneMaker().Camera();
    engine::GameObject* right = nullptr;
    engine::GameObject* bottom = nullptr;
    // The docks read their fields in Awake, so the batch has to hold Awake back until the fields
    // below are set.
    engine::BuildBatch([&] {
        right = engine::GameObject::Create("Right");
        right->transform()->SetPosition({1, 1, 3});
        auto* d = right->AddComponent<TransformDock>();
        d->VerticalDockType = VerticalDockType::Right;
        d->VerticalOffset = -0.5f;
        bottom = engine::GameObject::Create("Bottom");
        auto* b = bottom->AddComponent<TransformDock>();
        b->HorizontalDockType = HorizontalDockType::Bottom;
        b->HorizontalOffset = 1;
    });
    // Half the view is 5 high and 5 * 0.5625 = 2.8125 wide; the offset of -0.5 leaves 2.3125. The
    // y and z of 1 and 3 must come through untouched.
    EXPECT_NEAR(right->transform()->Position().x, 2.3125f, 1e-5);
    EXPECT_FLOAT_EQ(right->transform()->Position().y, 1);
    EXPECT_FLOAT_EQ(right->transform()->Position().z, 3);
    // The bottom edge is at -5, and an offset of 1 lifts the object to -4.
    EXPECT_FLOAT_EQ(bottom->transform()->Position().y, -4);
}

TEST(SceneUtils, SpriteLoopFadeLayerAndTail) {
    GameTestApp app;
    engine::SceneManager::Register("UtilScene", [] {
        engine::SceneMaker s;
        s.Camera();
        engine::Ui canvas = s.Canvas();
        engine::Ui fade = s.Panel(canvas, "Fade", engine::Color::black());
        fade.Add<engine::CanvasGroup>();
        fade.Add<AutoFadeLayer>();
    });
    app.LoadScene("UtilScene");
    app.Step();
    auto* group = app.Find<engine::CanvasGroup>("Canvas/Fade");
    app.StepSeconds(1.9);
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);  // covers for 2 seconds
    // About 2.5 seconds in, halfway through the fade that runs from second 2 to 3, so alpha lies
    // strictly between its ends.
    app.StepSeconds(0.6);
    EXPECT_GT(group->Alpha, 0.0f);
    EXPECT_LT(group->Alpha, 1.0f);
    app.StepSeconds(0.6);
    EXPECT_FALSE(app.Find("Canvas/Fade")->ActiveSelf());
    app.LoadScene("UtilScene");  // the second scene with it hides at once
    app.Step();
    EXPECT_FALSE(app.Find("Canvas/Fade")->ActiveSelf());
    // Full alpha shows that no fade was started this time: the layer was only switched off.
    EXPECT_FLOAT_EQ(app.Find<engine::CanvasGroup>("Canvas/Fade")->Alpha, 1.0f);

    // Pictures 1, 2, 0, 1 at 0.1 s each; a long frame moves on by one only.
    engine::Image* image = nullptr;
    AutoSpriteLoop* loop = nullptr;
    engine::BuildBatch([&] {
        engine::Ui canvas = engine::SceneMaker().Canvas("Loop");
        engine::Ui img = engine::SceneMaker().Image(canvas, "Image");
        image = img.Get<engine::Image>();
        loop = img.Add<AutoSpriteLoop>();
        loop->SelfImage = image;
        loop->SpriteTime = 0.1f;
        for (int i = 0; i < 3; ++i)
            loop->SpriteList.push_back(engine::Sprite::Placeholder(std::to_string(i), {10, 10}));
    });
    app.Step();  // the loop starts
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        // Six steps make up one SpriteTime. The index moves before the picture is set, so the
        // first one seen is 1, not 0.
        app.Step(6);
        seen += image->GetSprite()->Name;
    }
    EXPECT_EQ(seen, "1201");
    // The index stands at 1. Moving once gives 2, whereas catching up on all three intervals would
    // go through 2 and 0 back to 1.
    app.app().Step(0.3);
    EXPECT_EQ(loop->SpriteIndex, 2);

    // A tail re-enabled after a jump draws nothing across it.
    engine::GameObject* ball = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::BuildBatch([&] {
        ball = engine::GameObject::Create("Ball");
        line = ball->AddComponent<engine::LineRenderer>();
        ball->AddComponent<ProjectileTail>()->SelfLineRenderer = line;
    });
    app.Step(2);
    // The tail already holds its two points, so this one pushes out the oldest and the count stays
    // at 2.
    ball->transform()->SetPosition({1, 0, 0});
    app.Step();
    EXPECT_EQ(line->PositionCount(), 2);
    ball->SetActive(false);
    // Moved while inactive: enabling clears the list, and the next step records just the new
    // place. Were the old points kept, the count would still be 2 and the line would cross the
    // jump.
    ball->transform()->SetPosition({-3, 4, 0});
    ball->SetActive(true);
    app.Step();
    EXPECT_EQ(line->PositionCount(), 1);
}

TEST(Managers, BuildingThemAgainKeepsOneOfEachAndItsListeners) {
    GameTestApp app;
    app.BuildManagers();
    CustomEventManager* hub = CustomEventManager::Instance();
    int heard = 0;
    hub->OnShowRatePopup.Add([&] { ++heard; });
    // A second build must leave the first hub in place, since the listener above is attached to
    // that very object.
    BuildAppManagers();
    app.Step();
    EXPECT_EQ(engine::FindObjectsOfType<CustomEventManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(CustomEventManager::Instance(), hub);
    hub->OnShowRatePopup.Raise();
    // Exactly one call: 0 would mean the listener was lost.
    EXPECT_EQ(heard, 1);
}

TEST(Managers, AGameLeftMidMatchLeavesNoListenersBehind) {
    GameTestApp app;
    app.OpenGame(testing::kTestDuelScene);
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    // Waits until the match has really begun, so that the exit below happens in the middle of it.
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") == 1; }, 5));
    app.Find<engine::Button>("GameShell/ExitButton")->Press();
    app.Step(2);
    // The counts below mean something only once the game's scene has been left, so the test stops
    // here otherwise.
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "HomeScene");
    // The session, the touch dispatcher and the test's recorder.
    EXPECT_EQ(CustomEventManager::Instance()->OnGameOver.Count(), 3);
    EXPECT_EQ(CustomEventManager::Instance()->OnNewGame.Count(), 2);
    CustomEventManager::Instance()->OnGameOver.Raise(SideEnum::Red);
    // The long-lived managers still react after the game is gone, and a single raise brings the
    // win count to 1.
    EXPECT_EQ(GameManager::Instance()->WinCount, 1);
}

}  // namespace
}  // namespace framework
