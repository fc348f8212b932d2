// BurningScareCrow's tutorial element kinds in the how-to-play panel: the fade that
// comes back (at once without a pause), the spawn that can take its object away, the
// two-picture swap, and the step-state components that restore a step's look when the
// player jumps to it.
#include <gtest/gtest.h>

#include "framework/pooling_system.h"
#include "games/fight/burningscarecrow/test_util.h"
#include "games/fight/burningscarecrow/tutorial.h"

namespace games {
namespace {

using testing::BurningScareCrowApp;

const std::string kStage = "GameShell/TutorialContainer/";
const std::string kPopup = "GameShell/TutorialPanel/SelfPopup/";

// Opens the panel and steps to the start of `step` (each step: 3 s of text, then its
// duration of 3 s).
void OpenAt(BurningScareCrowApp& app, int step) {
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/TutorialButton"));
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnStartTutorialStep") > step; }, 7.0 * (step + 1)));
}

TEST(BurningScareCrowTutorial, FadeComesBack) {
    for (float back : {0.7f, 0.0f}) {
        SCOPED_TRACE(back);
        BurningScareCrowApp app;
        auto* fade = app.Find<BurningScareCrow_TutorialElement_Fade_Image>(kStage + "TutorialSwipe");
        ASSERT_NE(fade, nullptr);
        fade->DelayTimeBack = back;
        OpenAt(app, 0);
        EXPECT_FLOAT_EQ(fade->SelfImage->GetColor().a, 0) << "its look when the panel opened";
        float top = 0;
        for (int f = 0; f < 90; ++f) {
            app.Step();
            top = std::max(top, fade->SelfImage->GetColor().a);
        }
        // With a pause it reaches its end alpha; without one the fade back, started in
        // the same frame, is the one that shows (after the first fade's one frame).
        if (back > 0)
            EXPECT_NEAR(top, fade->EndValueAlpha, 1e-3f);
        else
            EXPECT_LT(top, fade->EndValueAlpha / 8);
        EXPECT_NEAR(fade->SelfImage->GetColor().a, fade->InitAlpha, 1e-3f);
    }
}

TEST(BurningScareCrowTutorial, SwapShowsTwoPicturesInTurn) {
    BurningScareCrowApp app;
    auto* swap = app.Find<BurningScareCrow_TutorialElement_SwapImage>(kStage + "TutorialCrow");
    ASSERT_NE(swap, nullptr);
    OpenAt(app, 1);
    EXPECT_EQ(swap->SelfImage->GetSprite(), swap->InitSpriteAtStartTutorial);
    app.StepSeconds(0.5);  // one frame and its 0.3 s delay
    EXPECT_EQ(swap->SelfImage->GetSprite(), swap->AfterSwapSprite_1);
    app.StepSeconds(swap->DelayTimeBack);
    EXPECT_EQ(swap->SelfImage->GetSprite(), swap->AfterSwapSprite_2);
    // Opening again shows the first picture.
    ASSERT_TRUE(app.ClickButton(kPopup + "CloseButton"));
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/TutorialButton"));
    EXPECT_EQ(swap->SelfImage->GetSprite(), swap->InitSpriteAtStartTutorial);
}

TEST(BurningScareCrowTutorial, SpawnKeepsOrTakesAwayItsObject) {
    struct Case {
        const char* What;
        bool IsDeSpawn;
        float DeSpawnTime;
        bool ShownAfterASecond;  // and a half
    };
    for (Case c : {Case{"taken away after its time", true, 1.2f, false},
                   Case{"kept", false, 1.2f, true},
                   Case{"taken away in the frame it came", true, 0, false}}) {
        SCOPED_TRACE(c.What);
        BurningScareCrowApp app;
        auto* spawn = app.Find<BurningScareCrow_TutorialElement_Spawn>(kStage + "TutorialFires");
        ASSERT_NE(spawn, nullptr);
        spawn->IsDeSpawn = c.IsDeSpawn;
        spawn->DeSpawnTime = c.DeSpawnTime;
        OpenAt(app, 1);
        ASSERT_TRUE(app.StepUntil([&] { return !spawn->SpawnItemList.empty(); }, 1));
        engine::GameObject* flame = spawn->SpawnItemList[0].Get();
        ASSERT_NE(flame, nullptr);
        EXPECT_EQ(flame->transform()->Parent(), spawn->ParentTransform);
        EXPECT_EQ(flame->transform()->LocalScale(), engine::Vector3(192, 192, 192));
        EXPECT_EQ(flame->transform()->LocalPosition(), spawn->LocalPosition);
        EXPECT_EQ(flame->ActiveSelf(), c.DeSpawnTime > 0) << "in its first frame";
        app.StepSeconds(1.5);
        EXPECT_EQ(flame->ActiveSelf(), c.ShownAfterASecond);
        EXPECT_EQ(spawn->SpawnItemList.size(), 1u) << "listed until the panel opens again";
        ASSERT_TRUE(app.ClickButton(kPopup + "CloseButton"));
        ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/TutorialButton"));
        EXPECT_FALSE(flame->ActiveSelf());
        EXPECT_TRUE(spawn->SpawnItemList.empty());
    }
}

// Next while the spawned fire waits to be taken away stops that wait: the fire stays
// until a step-state component of its step clears its parent (Back to that step).
TEST(BurningScareCrowTutorial, JumpingStepsAndTheStepStates) {
    BurningScareCrowApp app;
    auto* spawn = app.Find<BurningScareCrow_TutorialElement_Spawn>(kStage + "TutorialFires");
    auto* swap = app.Find<BurningScareCrow_TutorialElement_SwapImage>(kStage + "TutorialCrow");
    OpenAt(app, 1);
    ASSERT_TRUE(app.StepUntil([&] { return !spawn->SpawnItemList.empty(); }, 1));
    engine::GameObject* flame = spawn->SpawnItemList[0].Get();
    app.StepSeconds(0.3);
    ASSERT_TRUE(app.ClickButton(kPopup + "NextButton"));
    app.StepSeconds(2);
    EXPECT_TRUE(flame->ActiveSelf()) << "its wait was stopped";
    EXPECT_NE(swap->SelfImage->GetSprite(), swap->InitSpriteAtStartTutorial);
    // Back to step 1: its fire is cleared and the scarecrow stands again.
    ASSERT_TRUE(app.ClickButton(kPopup + "BackButton"));
    EXPECT_FALSE(flame->ActiveSelf());
    EXPECT_EQ(swap->SelfImage->GetSprite(), swap->InitSpriteAtStartTutorial);
    EXPECT_FLOAT_EQ(swap->SelfImage->GetColor().a, 1);
    // A child no pool made is destroyed, with the pool's message.
    engine::Ref<engine::GameObject> stray = engine::GameObject::CreateUI("Stray", spawn->ParentTransform);
    app.Find<BurningScareCrow_TutorialElement_SetSpawnStepState>(kStage + "TutorialFires")->SetInitStepState();
    app.Step();
    EXPECT_FALSE(stray) << "destroyed";
    EXPECT_TRUE(app.HasLog("Object 'Stray' wasn't spawned from a pool. Destroying it instead."));
    // A step-state component without an image does nothing.
    auto* restore = app.Find<BurningScareCrow_TutorialElement_SetSwapStepState>(kStage + "TutorialCrow");
    restore->SelfImage = nullptr;
    swap->SelfImage->SetSprite(swap->AfterSwapSprite_2);
    restore->SetInitStepState();
    EXPECT_EQ(swap->SelfImage->GetSprite(), swap->AfterSwapSprite_2);
}

}  // namespace
}  // namespace games
