// The pop toy played as a player would: sliding over bubbles, refills with a turn, the
// wait for Continue, and the picker buttons with their videos.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/settings.h"
#include "games/solo/popit/designs.h"
#include "games/solo/popit/test_util.h"
#include "services/testing/fake_ad_mediation.h"

namespace games {
namespace {

using services::testing::FakeAdMediation;
using testing::PopItApp;

int PopSounds(PopItApp& app) {
    int n = 0;
    for (const auto& s : app.Sounds()) n += s.Clip.rfind("PopIt_Pop", 0) == 0 ? 1 : 0;
    return n;
}

TEST(PopIt, BubblesPopUnderASlidingFingerOnlyOnceTheToyHasStarted) {
    PopItApp app;
    const int all = app.Design(0)->NumberPopButton;
    ASSERT_GT(all, 5);
    // In the countdown every bubble is there but none pops.
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    app.Step(30);
    ASSERT_EQ(app.Hub().Count("OnNewGame"), 0);
    app.Pop(0, 4);
    EXPECT_EQ(app.Shown(0), all);
    EXPECT_EQ(app.Counter(), all);
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") > 0; }, 6));
    app.Step();

    app.Pop(0, 4);
    EXPECT_EQ(app.Shown(0), all - 4);
    EXPECT_EQ(app.Counter(), all - 4);
    EXPECT_EQ(app.ReadText(PopItApp::kCounter), "<color=#F0684B>" + std::to_string(all - 4) + "</color>");
    EXPECT_EQ(PopSounds(app), 4);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(app.Bubbles(0)[static_cast<size_t>(i)]->Collider->Enabled());
    // Over the same places again: nothing is left there to pop.
    app.Pop(0, 4);
    EXPECT_EQ(app.Counter(), all - 4);
    EXPECT_EQ(PopSounds(app), 4);
    EXPECT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), 0);
}

TEST(PopIt, TheLastPopTurnsTheDesignOverAndFillsItAgain) {
    PopItApp app;
    ASSERT_TRUE(app.Play());
    PopIt_Pop* design = app.Design(0);
    const int all = design->NumberPopButton;
    PopIt_ButtonPop* corner = app.Bubbles(0).front();
    const float cornerX = corner->transform()->Position().x;

    app.Pop(0);
    EXPECT_EQ(app.Counter(), 0);
    EXPECT_EQ(app.Shown(0), 0);
    app.StepSeconds(PopIt_Pop::kRefillDelay - 0.05);
    EXPECT_EQ(design->transform()->LocalRotation(), engine::Quaternion::Euler({0, 0, 0}));
    app.StepSeconds(PopIt_Pop::kTurnSeconds / 2 + 0.05);
    EXPECT_EQ(app.Counter(), 0) << "full again only once the turn ends";
    app.StepSeconds(PopIt_Pop::kTurnSeconds / 2 + 0.05);

    EXPECT_EQ(app.Counter(), all);
    EXPECT_EQ(app.Shown(0), all);
    EXPECT_EQ(app.Gm()->ResetPopTime, 1);
    EXPECT_FALSE(design->IsFlip);
    // Turned over: the corner bubble stands mirrored, and a finger there pops it.
    EXPECT_NEAR(corner->transform()->Position().x, -cornerX, 1e-3f);
    app.Slide({corner});
    EXPECT_EQ(app.Counter(), all - 1);
    EXPECT_FALSE(corner->gameObject()->ActiveSelf());

    // The next turn goes back.
    app.Refill(0);
    EXPECT_NEAR(corner->transform()->Position().x, cornerX, 1e-3f);
    EXPECT_TRUE(design->IsFlip);
    EXPECT_EQ(app.Gm()->ResetPopTime, 2);
    EXPECT_EQ(app.Counter(), all);
}

TEST(PopIt, TheThirdRefillWaitsForContinue) {
    PopItApp app;
    ASSERT_TRUE(app.Play());
    const int all = app.Design(0)->NumberPopButton;
    for (int refill = 1; refill <= 2; ++refill) {
        app.Refill(0);
        EXPECT_FALSE(app.PanelUp()) << "after refill " << refill;
    }
    // The third: a finger stays on the last bubble it popped, through the turn, and is
    // there when the bubbles come back; the wait begins before it can pop one.
    app.Pop(0, all - 1);
    const engine::Vector2 last = app.ScreenOf(app.Bubbles(0).back());
    app.Touch(1).Down(last.x, last.y);
    app.StepSeconds(PopIt_Pop::kRefillDelay + PopIt_Pop::kTurnSeconds + 0.2);
    EXPECT_EQ(app.Counter(), all);
    EXPECT_EQ(app.Shown(0), all);
    app.Touch(1).Up();
    app.Step();
    EXPECT_TRUE(app.PanelUp());
    EXPECT_FALSE(app.Gm()->IsReset);
    // Waiting: the bubbles are there, but none pops.
    EXPECT_EQ(app.Shown(0), all);
    app.Pop(0, 5);
    EXPECT_EQ(app.Counter(), all);
    EXPECT_EQ(app.Shown(0), all);

    ASSERT_TRUE(app.ClickButton(PopItApp::kContinue));
    EXPECT_FALSE(app.PanelUp());
    EXPECT_EQ(app.Gm()->ResetPopTime, 0);
    EXPECT_TRUE(app.Gm()->IsReset);
    app.Pop(0, 5);
    EXPECT_EQ(app.Counter(), all - 5);
    // The count of refills starts again: two more go by without the panel.
    app.Refill(0);
    app.Refill(0);
    EXPECT_FALSE(app.PanelUp());
    app.Refill(0);
    EXPECT_TRUE(app.PanelUp());
}

TEST(PopIt, PickingADesignShowsItFullAndPutsTheOthersAway) {
    PopItApp app;
    ASSERT_TRUE(app.Play());
    app.Pop(0, 3);
    ASSERT_TRUE(app.ClickButton(PopItApp::PickerPath(1)));
    EXPECT_FALSE(app.Find(PopItApp::DesignPath(0))->ActiveSelf());
    EXPECT_TRUE(app.Find(PopItApp::DesignPath(1))->ActiveSelf());
    EXPECT_EQ(app.Counter(), app.Design(1)->NumberPopButton);
    EXPECT_EQ(app.Shown(1), app.Design(1)->NumberPopButton);
    app.Pop(1, 2);
    EXPECT_EQ(app.Counter(), app.Design(1)->NumberPopButton - 2);

    // Back to the first: its popped bubbles are back too, and counted.
    ASSERT_TRUE(app.ClickButton(PopItApp::PickerPath(0)));
    EXPECT_EQ(app.Shown(0), app.Design(0)->NumberPopButton);
    EXPECT_EQ(app.Counter(), app.Design(0)->NumberPopButton);
}

TEST(PopIt, ChoosingTheDesignShownBringsBackItsBubblesAndItsCount) {
    PopItApp app;
    ASSERT_TRUE(app.Play());
    const int all = app.Design(0)->NumberPopButton;
    app.Pop(0, all - 1);
    ASSERT_EQ(app.Counter(), 1);
    ASSERT_TRUE(app.ClickButton(PopItApp::PickerPath(0)));
    EXPECT_EQ(app.Shown(0), all);
    EXPECT_EQ(app.Counter(), all);
    // So a refill comes after the last of all of them, not after the next one.
    app.Pop(0, 1);
    app.StepSeconds(2);
    EXPECT_EQ(app.Gm()->ResetPopTime, 0);
    EXPECT_EQ(app.Counter(), all - 1);
    app.Refill(0);
    EXPECT_EQ(app.Gm()->ResetPopTime, 1);
    EXPECT_EQ(app.Counter(), all);
}

TEST(PopIt, APickWhileContinueIsDueNeverLetsABubblePop) {
    PopItApp app;
    ASSERT_TRUE(app.Play());
    for (int i = 0; i < 3; ++i) app.Refill(0);
    ASSERT_TRUE(app.PanelUp());
    ASSERT_TRUE(app.ClickButton(PopItApp::PickerPath(2)));
    // The panel was taken down for the pick and is up again before the frame is drawn.
    EXPECT_TRUE(app.PanelUp());
    EXPECT_TRUE(app.Find(PopItApp::DesignPath(2))->ActiveSelf());
    const int all = app.Design(2)->NumberPopButton;
    EXPECT_EQ(app.Counter(), all);
    app.Pop(2, 6);
    EXPECT_EQ(app.Counter(), all);
    EXPECT_EQ(app.Shown(2), all);
}

TEST(PopIt, ADesignPutAwayDuringItsTurnStaysAwayAndAtRest) {
    PopItApp app;
    ASSERT_TRUE(app.Play());
    app.Pop(0);
    app.StepSeconds(PopIt_Pop::kRefillDelay + PopIt_Pop::kTurnSeconds / 2);
    ASSERT_TRUE(app.Design(0)->IsRefilling());
    ASSERT_TRUE(app.ClickButton(PopItApp::PickerPath(1)));
    app.StepSeconds(2);
    EXPECT_FALSE(app.Find(PopItApp::DesignPath(0))->ActiveSelf());
    EXPECT_TRUE(app.Find(PopItApp::DesignPath(1))->ActiveSelf());
    EXPECT_EQ(app.Counter(), app.Design(1)->NumberPopButton);
    EXPECT_EQ(app.Gm()->ResetPopTime, 0);
    // Chosen again, it stands as it stood before the turn, full.
    ASSERT_TRUE(app.ClickButton(PopItApp::PickerPath(0)));
    EXPECT_EQ(app.Design(0)->transform()->LocalRotation(), engine::Quaternion::Euler({0, 0, 0}));
    EXPECT_TRUE(app.Design(0)->IsFlip);
    EXPECT_EQ(app.Shown(0), app.Design(0)->NumberPopButton);
    EXPECT_EQ(app.Counter(), app.Design(0)->NumberPopButton);
}

// The first design that needs a video.
int LockedDesign(PopItApp& app) {
    for (int n = 0; n < kPopItDesignCount; ++n)
        if (auto* p = app.Find<PopIt_ButtonSelectPop>(PopItApp::PickerPath(n)); p && p->IsPopAds) return n;
    return -1;
}

TEST(PopItPickers, ALockedDesignOpensOnlyAfterAGrantedVideoAndStaysOpen) {
    PopItApp app;
    ASSERT_TRUE(app.Play());
    const int n = LockedDesign(app);
    ASSERT_GE(n, 0);
    const std::string picker = PopItApp::PickerPath(n);
    const std::string key = PopIt_ButtonSelectPop::UnlockKey(app.Design(n)->IdPop);
    ASSERT_TRUE(app.Find(picker + "/AdIcon")->ActiveSelf());
    for (FakeAdMediation::Outcome failed :
         {FakeAdMediation::Outcome::CloseWithoutReward, FakeAdMediation::Outcome::ShowFailed}) {
        app.Ads().ShowOutcome = failed;
        ASSERT_TRUE(app.ClickButton(picker));
        app.StepSeconds(3);  // past the wait for a reward that may follow a close
        EXPECT_TRUE(app.Find<PopIt_ButtonSelectPop>(picker)->IsLocked);
        EXPECT_TRUE(app.Find(picker + "/AdIcon")->ActiveSelf());
        EXPECT_FALSE(app.Find(PopItApp::DesignPath(n))->ActiveSelf());
        EXPECT_EQ(engine::Settings::GetInt(key, 0), 0);
    }
    app.Ads().Available = false;
    ASSERT_TRUE(app.ClickButton(picker));
    app.Step(5);
    EXPECT_FALSE(app.Find(PopItApp::DesignPath(n))->ActiveSelf());

    app.Ads().Available = true;
    app.Ads().ShowOutcome = FakeAdMediation::Outcome::RewardThenClose;
    const size_t shows = app.Ads().Shows.size();
    ASSERT_TRUE(app.ClickButton(picker));
    app.Step(5);
    ASSERT_EQ(app.Ads().Shows.size(), shows + 1);
    EXPECT_EQ(app.Ads().Shows.back(), "");
    EXPECT_TRUE(app.Find(PopItApp::DesignPath(n))->ActiveSelf());
    EXPECT_FALSE(app.Find(picker + "/AdIcon")->ActiveSelf());
    EXPECT_EQ(app.Counter(), app.Design(n)->NumberPopButton);
    EXPECT_EQ(engine::Settings::GetInt(key, 0), 1);

    // A later run of the app: open from the start, chosen without a video.
    app.Restart();
    app.Open();
    ASSERT_TRUE(app.Play());
    EXPECT_FALSE(app.Find(picker + "/AdIcon")->ActiveSelf());
    const size_t before = app.Ads().Shows.size();
    ASSERT_TRUE(app.ClickButton(picker));
    EXPECT_EQ(app.Ads().Shows.size(), before);
    EXPECT_TRUE(app.Find(PopItApp::DesignPath(n))->ActiveSelf());
    // The other locked ones are still locked.
    for (int m = n + 1; m < kPopItDesignCount; ++m) {
        if (app.Find<PopIt_ButtonSelectPop>(PopItApp::PickerPath(m))->IsPopAds) {
            EXPECT_TRUE(app.Find(PopItApp::PickerPath(m) + "/AdIcon")->ActiveSelf()) << m;
        }
    }
}

TEST(PopIt, ASecondManagerInTheSceneRemovesItself) {
    PopItApp app;
    PopIt_GameManager* first = app.Gm();
    engine::GameObject* copy = engine::GameObject::Create("Copy");
    copy->AddComponent<PopIt_GameManager>();
    app.Step();
    EXPECT_EQ(app.Gm(), first);
    EXPECT_EQ(app.Find("Copy"), nullptr);
}

}  // namespace
}  // namespace games
