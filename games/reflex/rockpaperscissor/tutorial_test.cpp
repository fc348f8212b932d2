// The how-to-play elements of the scene, played through the tutorial panel: the text that
// changes after its count, the picture that swaps and swaps back, the text that returns
// to its first wording when the player jumps to its step, and what Next drops.
#include "games/reflex/rockpaperscissor/tutorial.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/time.h"
#include "games/reflex/rockpaperscissor/test_util.h"

namespace games {
namespace {

using testing::RpsApp;
using Pick = RockPaperScissor_Type;

constexpr const char* kStage = "GameShell/TutorialContainer/";

struct TutorialApp : RpsApp {
    TutorialApp() {
        ClickButton("GameShell/MainMenu/TutorialButton");
        Hand =
            Find<RockPaperScissor_TutorialElement_SwapImage>(std::string(kStage) + "TutorialHand");
        CountText = Find<RockPaperScissor_TutorialElement_CoutDownText>(std::string(kStage) +
                                                                        "TutorialCount");
    }
    // Steps to the moment step `step` starts its animation (after its text).
    bool StepToStep(int step) {
        const std::string args = std::to_string(step);
        auto started = [&] {
            for (const auto& e : Hub().Events)
                if (e.Name == "OnStartTutorialStep" && e.Args == args) return true;
            return false;
        };
        return StepUntil(started, 20);
    }
    std::string Count() const { return CountText->Target->GetText(); }
    engine::SpritePtr HandShown() const { return Hand->SelfImage->GetSprite(); }
    RockPaperScissor_TutorialElement_SwapImage* Hand;
    RockPaperScissor_TutorialElement_CoutDownText* CountText;
};

TEST(RockPaperScissorTutorial, TheCountTextAndThePictureChangeOnTimeAndSwapBack) {
    TutorialApp app;
    const float swapAt = app.Hand->ListTweenData[0].Delay, backAt = app.Hand->DelayTimeBack;
    ASSERT_LT(swapAt, backAt);
    ASSERT_TRUE(app.StepToStep(1));
    const float start = engine::Time::Now();
    EXPECT_EQ(app.Count(), app.CountText->InitText);
    EXPECT_EQ(app.HandShown(), app.Hand->BeforeSwapSprite);
    app.StepUntil([&] { return app.Count() == app.CountText->EndText; }, 5);
    EXPECT_NEAR(engine::Time::Now() - start, app.CountText->CountTime + 1 / 60.0f, 1.5f / 60);
    app.StepUntil([&] { return app.HandShown() == app.Hand->AfterSwapSprite; }, 5);
    EXPECT_NEAR(engine::Time::Now() - start, swapAt + 1 / 60.0f, 1.5f / 60);
    EXPECT_FLOAT_EQ(app.Hand->SelfImage->rectTransform()->SizeDelta().x,
                    app.Hand->AfterSwapSprite->Size().x)
        << "at its native size";
    app.StepUntil([&] { return app.HandShown() == app.Hand->BeforeSwapSprite; }, 15);
    EXPECT_NEAR(engine::Time::Now() - start, backAt + 1 / 60.0f, 1.5f / 60);

    // Opening the tutorial again brings back the first looks.
    app.ClickButton("GameShell/TutorialPanel/SelfPopup/CloseButton");
    app.ClickButton("GameShell/MainMenu/TutorialButton");
    EXPECT_EQ(app.Count(), app.CountText->InitText);
    EXPECT_EQ(app.HandShown(), app.Hand->InitSpriteAtStartTutorial);
}

// A swap delay of 0.01 s or less is not waited: the picture changes one frame after the
// step starts.
TEST(RockPaperScissorTutorial, ASwapWithoutADelayComesOneFrameAfterTheStep) {
    TutorialApp app;
    app.Hand->ListTweenData[0].Delay = 0.01f;
    ASSERT_TRUE(app.StepToStep(1));
    EXPECT_EQ(app.HandShown(), app.Hand->BeforeSwapSprite);
    app.Step();
    EXPECT_EQ(app.HandShown(), app.Hand->AfterSwapSprite);
}

// Next while the count text waits drops the change; Back to the text's step puts its
// first wording back, a jump to another step leaves it as it is.
TEST(RockPaperScissorTutorial, AJumpDropsPendingChangesAndItsStepRestoresTheText) {
    TutorialApp app;
    ASSERT_TRUE(app.StepToStep(1));
    app.StepSeconds(0.5);
    app.ClickButton("GameShell/TutorialPanel/SelfPopup/NextButton");
    app.StepSeconds(3);
    EXPECT_EQ(app.Count(), app.CountText->InitText) << "the pending change was dropped";
    EXPECT_EQ(app.HandShown(), app.Hand->BeforeSwapSprite) << "and so was the swap";

    app.CountText->Target->SetText("left over");
    app.ClickButton("GameShell/TutorialPanel/SelfPopup/BackButton");  // to step 1
    EXPECT_EQ(app.Count(), app.CountText->InitText);
    app.CountText->Target->SetText("left over");
    app.ClickButton("GameShell/TutorialPanel/SelfPopup/BackButton");  // to step 0
    EXPECT_EQ(app.Count(), "left over");
}

}  // namespace
}  // namespace games
