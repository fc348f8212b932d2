// Road crossing's tutorial pieces, played through the how-to-play panel as a player
// opens it and steps through it: the score text's change and its delay, Back stopping a
// pending change and putting the text back, and a second opening starting afresh.
#include "games/chase/crossyroad/tutorial.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/custom_event_manager.h"
#include "games/chase/crossyroad/test_field.h"

namespace games {
namespace {

using testing::CrossyRoadField;

constexpr const char* kScore = "GameShell/TutorialContainer/TutorialScore";

struct Panel : CrossyRoadField {
    CrossyRoad_TutorialElement_ShowScore* Show() {
        return App.Find<CrossyRoad_TutorialElement_ShowScore>(kScore);
    }
    std::string Score() { return App.ReadText(kScore); }
    bool Open() { return App.ClickButton("GameShell/MainMenu/TutorialButton"); }
    // Steps until the hub announces `step`.
    bool UntilStep(int step) {
        const int before = CountStep(step);
        return App.StepUntil([&] { return CountStep(step) > before; }, 20);
    }
    int CountStep(int step) {
        int n = 0;
        for (const auto& e : App.Hub().Events)
            if (e.Name == "OnStartTutorialStep" && e.Args == std::to_string(step)) ++n;
        return n;
    }
};

// The end text comes one frame after its step starts when the delay is 0.01 s or less,
// otherwise the delay later.
TEST(CrossyRoadTutorial, TheScoreChangesAfterItsDelay) {
    struct Case {
        float Delay;
        int Frames;  // after the step starts
    };
    for (Case c : {Case{0, 1}, Case{0.01f, 1}, Case{0.5f, 31}}) {
        SCOPED_TRACE(c.Delay);
        Panel p;
        p.Show()->ListTweenData[0].Delay = c.Delay;
        ASSERT_TRUE(p.Open());
        EXPECT_EQ(p.Score(), "0");
        ASSERT_TRUE(p.UntilStep(2));
        EXPECT_EQ(p.Score(), "0");
        p.App.Step(c.Frames - 1);
        EXPECT_EQ(p.Score(), "0");
        p.App.Step();
        EXPECT_EQ(p.Score(), "1");
    }
}

// Back while the change is pending stops it; jumping to the score's step puts its first
// text back; opening the tutorial again shows the first text before anything plays.
TEST(CrossyRoadTutorial, BackStopsThePendingChangeAndRestoresTheText) {
    Panel p;
    ASSERT_TRUE(p.Open());
    ASSERT_TRUE(p.UntilStep(2));
    ASSERT_TRUE(p.App.ClickButton("GameShell/TutorialPanel/SelfPopup/BackButton"));
    p.App.StepSeconds(1.5);
    EXPECT_EQ(p.Score(), "0") << "the pending change never came";

    // Let the score change, then jump back to its step with Back and Next.
    ASSERT_TRUE(p.UntilStep(1));
    ASSERT_TRUE(p.UntilStep(2));
    p.App.StepSeconds(1);
    ASSERT_EQ(p.Score(), "1");
    ASSERT_TRUE(p.App.ClickButton("GameShell/TutorialPanel/SelfPopup/BackButton"));
    EXPECT_EQ(p.Score(), "1") << "another step's jump leaves it";
    ASSERT_TRUE(p.App.ClickButton("GameShell/TutorialPanel/SelfPopup/NextButton"));
    EXPECT_EQ(p.Score(), "0") << "its own step's jump restores it";

    p.App.StepSeconds(5);
    ASSERT_EQ(p.Score(), "1");
    ASSERT_TRUE(p.App.ClickButton("GameShell/TutorialPanel/SelfPopup/CloseButton"));
    ASSERT_TRUE(p.Open());
    EXPECT_EQ(p.Score(), "0");
    // The step-state piece offered to the scene does the same.
    p.App.Find<CrossyRoad_TutorialElement_SetTextStepState>(kScore)->SelfText->SetText("1");
    p.App.Find<CrossyRoad_TutorialElement_SetTextStepState>(kScore)->SetInitStepState();
    EXPECT_EQ(p.Score(), "0");
}

}  // namespace
}  // namespace games
