// The tutorial player and its elements, on a scene with steps of 2, 2 and 4 seconds.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "framework/game_scene_shell.h"
#include "framework/testing/game_test_app.h"
#include "framework/tutorial_elements.h"

namespace framework {
namespace {

using testing::GameTestApp;
// One frame at 60 per second. Timeline checks allow two of them, about 0.033 s, because waits end
// on frame boundaries.
constexpr double kFrame = 1.0 / 60.0;
const std::string kPanel = "GameShell/TutorialPanel/SelfPopup";

// Registers a builder, so the scene's objects are made when a test opens it. The spawner acts in
// step 1 and the mover in step 2, counted from 0.
void RegisterTutorialScene() {
    engine::SceneManager::Register("TutorialScene", [] {
        GameShellOptions o;
        o.Title = "Tutorial";
        o.TutorialSteps = {{"first", 2}, {"second", 2}, {"third", 4}};
        GameShell shell = BuildGameSceneShell(o);
        engine::SceneMaker s;
        engine::Ui mover = s.Empty(shell.TutorialStage, "Mover");
        auto* t = mover.Add<TutorialElement_Transform>();
        t->TutorialStep = 2;
        // The Color item animates nothing and stands for a 1 s pause between the move and the
        // scaling.
        t->ListTweenData = {{AnimationType::Move, engine::Ease::Linear, {1, 1, 0}, 0.5f, 0},
                            {AnimationType::Color, engine::Ease::Linear, {}, 0, 1},
                            {AnimationType::Scale, engine::Ease::Linear, {2, 2, 1}, 0.5f, 0}};
        engine::Ui spawner = s.Empty(shell.TutorialStage, "Spawner");
        auto* sp = spawner.Add<TutorialElement_Spawn>();
        sp->TutorialStep = 1;
        // Kind None is enough here: the spawn element reads just the 0.5 s delay from its first
        // item.
        sp->ListTweenData = {{AnimationType::None, engine::Ease::Linear, {}, 0, 0.5f}};
        sp->SpawnTemplate = engine::Prefab{
            "Star", [](engine::Transform* p) { return engine::GameObject::Create("Star", p); }};
        sp->HasParent = true;
        sp->ParentTransform = shell.TutorialStage;
        sp->LocalPosition = {10, 20, 0};
    });
}

TutorialElement_Spawn* Spawner(GameTestApp& app) {
    return app.Find<TutorialElement_Spawn>("GameShell/TutorialContainer/Spawner");
}

TEST(Tutorial, StepsPlayOnTheirTimelineAndCloseReturnsToTheMenu) {
    RegisterTutorialScene();
    GameTestApp app;
    app.OpenGame("TutorialScene");
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/TutorialButton"));
    ASSERT_EQ(app.Hub().Count("OnOpenTutorial"), 1);
    EXPECT_FALSE(app.Find("GameShell/MainMenu")->ActiveSelf());
    EXPECT_TRUE(app.Find("GameShell/TutorialContainer")->ActiveSelf());
    // Times are measured from the open event itself, so the time spent loading the scene and
    // clicking does not count.
    const double t0 = app.Hub().First("OnOpenTutorial")->GameTime;
    // StepSequence waits one frame before it shows the first text.
    app.Step();
    EXPECT_EQ(app.ReadText(kPanel + "/IntroPanel/TutorialIntroText"), "first");
    EXPECT_FALSE(app.Find<engine::Button>(kPanel + "/BackButton")->Interactable);

    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnStartTutorialStep") == 3; }, 15));
    // Each step starts after its 3 s text, and the next text follows the step's duration: 0 + 3 =
    // 3, then 3 + 2 + 3 = 8, then 8 + 2 + 3 = 13.
    const double expected[3] = {3, 8, 13};
    int i = 0;
    for (const auto& e : app.Hub().Events)
        if (e.Name == "OnStartTutorialStep") {
            EXPECT_EQ(e.Args, std::to_string(i));
            EXPECT_NEAR(e.GameTime - t0, expected[i], 2 * kFrame) << "step " << i;
            ++i;
        }
    // CurrentStep became 2, the last index, when the second step ended, which turned Next off.
    EXPECT_FALSE(app.Find<engine::Button>(kPanel + "/NextButton")->Interactable);
    auto* mover = app.Find("GameShell/TutorialContainer/Mover");
    // The third step has just started. Its move takes 0.5 s, so 0.55 s is past the end of it.
    app.StepSeconds(0.55);
    EXPECT_NEAR(mover->transform()->Position().x, 1.0f, 1e-3);
    // Now 1.15 s into the step, inside the pause from 0.5 to 1.5 s, so the scale must be
    // untouched.
    app.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(mover->transform()->LocalScale().x, 1.0f);  // the pause
    // At 2.05 s the scaling, which runs from 1.5 to 2.0 s, has finished.
    app.StepSeconds(0.9);
    EXPECT_NEAR(mover->transform()->LocalScale().x, 2.0f, 1e-3);

    ASSERT_TRUE(
        app.StepUntil([&] { return app.Find(kPanel + "/BackMainMenuButton")->ActiveSelf(); }, 5));
    // The last step starts at 13 s and lasts 4 s; the menu button appears as it ends.
    EXPECT_NEAR(engine::Time::NowPrecise() - t0, 17, 2 * kFrame);
    // Back after the end replays the last step.
    ASSERT_TRUE(app.ClickButton(kPanel + "/BackButton"));
    // CurrentStep stood at 3 after the end, so one step back gives 2.
    EXPECT_EQ(app.Hub().Last("OnSetTutorialStepState")->Args, "2");
    EXPECT_FALSE(app.Find(kPanel + "/BackMainMenuButton")->ActiveSelf());
    // Just over the 3 s text, enough for the replayed step to raise the fourth start event.
    app.StepSeconds(3.1);
    EXPECT_EQ(app.Hub().Count("OnStartTutorialStep"), 4);

    ASSERT_TRUE(app.ClickButton(kPanel + "/CloseButton"));
    EXPECT_EQ(app.Hub().Count("OnCloseTutorial"), 1);
    EXPECT_EQ(app.Hub().Last("OnShowPanel")->Args, "MainMenu");
    EXPECT_FALSE(app.Find(kPanel)->ActiveSelf());
    EXPECT_FALSE(app.Find("GameShell/TutorialContainer")->ActiveSelf());
    EXPECT_TRUE(app.Find("GameShell/MainMenu")->ActiveSelf());
}

TEST(Tutorial, NextAndBackJumpAndDropPendingActions) {
    RegisterTutorialScene();
    GameTestApp app;
    app.OpenGame("TutorialScene");
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/TutorialButton"));
    // Well inside the 3 s text, before step 0 can raise its start.
    app.StepSeconds(1);
    // Next during step 0's text: step 1 plays from its text, step 0 never starts.
    ASSERT_TRUE(app.ClickButton(kPanel + "/NextButton"));
    EXPECT_EQ(app.Hub().Last("OnSetTutorialStepState")->Args, "1");
    app.Step();
    EXPECT_EQ(app.ReadText(kPanel + "/IntroPanel/TutorialIntroText"), "second");
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnStartTutorialStep") == 1; }, 4));
    EXPECT_EQ(app.Hub().First("OnStartTutorialStep")->Args, "1");
    // Next while the spawn element waits out its delay: nothing is spawned.
    app.StepSeconds(0.2);
    ASSERT_TRUE(app.ClickButton(kPanel + "/NextButton"));
    // The spawn had about 0.3 s left to wait, so a pending action that survived the jump would
    // have fired within this second. The new step is still showing its text.
    app.StepSeconds(1);
    EXPECT_TRUE(Spawner(app)->SpawnItemList.empty());

    // Back to step 1, wait for the spawn, then opening again takes it back.
    ASSERT_TRUE(app.ClickButton(kPanel + "/BackButton"));
    // The spawn comes about 3.5 s after Back: 3 s of text, then the 0.5 s delay. The limit of 5 s
    // leaves room for that.
    ASSERT_TRUE(app.StepUntil([&] { return !Spawner(app)->SpawnItemList.empty(); }, 5));
    // Kept as a plain pointer because opening again clears the list. The despawned object still
    // exists, inactive, and the check on it below relies on that.
    engine::GameObject* star = Spawner(app)->SpawnItemList[0].Get();
    EXPECT_EQ(star->name(), "Star (1)");
    EXPECT_EQ(star->transform()->LocalPosition(), engine::Vector3(10, 20, 0));
    ASSERT_TRUE(app.ClickButton(kPanel + "/CloseButton"));
    // Closed in the middle of step 1, the tutorial must still open at step 0; the text read at the
    // end shows that ShowPanel reset CurrentStep.
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/TutorialButton"));
    EXPECT_EQ(app.Hub().Count("OnOpenTutorial"), 2);
    EXPECT_TRUE(Spawner(app)->SpawnItemList.empty());
    EXPECT_FALSE(star->ActiveSelf());
    app.Step();
    EXPECT_EQ(app.ReadText(kPanel + "/IntroPanel/TutorialIntroText"), "first");
}

}  // namespace
}  // namespace framework
