// Knife throw (TickTock 11) played through the series scene: a throw timed to meet the
// apple, one that sticks beside it, a log turning with nothing but the knife able to touch
// the apple, the clock, and the halves' flight.
#include "challenges/ticktock/level_11.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "challenges/testing/series_app.h"
#include "challenges/ticktock/scene.h"
#include "engine/time.h"

namespace {

using namespace challenges;
using challenges::testing::SeriesApp;
using Level11 = TiktokChallenge_Level_11;

constexpr engine::Vector2 kTap{0, -3};

// The knife level picked from the list; `configure` sets scene values of the copy before
// play. Steps until play starts.
Level11* OpenKnife(SeriesApp& app, const std::function<void(Level11&)>& configure = {}) {
    RegisterTickTockChallengeScene();
    app.OpenGame(kTickTockChallengeScene, framework::GameType::Challenge);
    auto* m = GameManager_TickTockChallenge::Instance();
    if (!m) return nullptr;
    framework::Hub()->OnShowPanel.Raise(framework::PanelType::HardModeSelection);
    m->OnSelectMiniGameFromScroll.Raise(11);
    app.Step();
    auto* l = engine::FindObjectOfType<Level11>();
    if (!l) return nullptr;
    if (configure) configure(*l);
    return app.WaitForPlay(0) ? l : nullptr;
}

float LogAngle(const Level11& l) {
    float a = std::fmod(l.WoodRectTransform->LocalEulerAngles().z, 360.0f);
    return a < 0 ? a + 360 : a;
}

// Steps until the log has turned to `degrees` (0 to 360).
bool TurnTo(SeriesApp& app, Level11& l, float degrees) {
    return app.StepUntil([&] { return std::abs(LogAngle(l) - degrees) < 1.3f; }, 6);
}

bool AppleShown(const Level11& l) {
    return l.AppleImage->gameObject()->ActiveSelf();
}

// Thrown so that the apple is at the bottom of the log as the knife arrives: the apple
// bursts, the level is won, and the check after the knife sticks finds nothing to do.
TEST(KnifeThrow, AKnifeThatMeetsTheAppleWinsAndTheHalvesFlyApart) {
    SeriesApp app;
    Level11* l = OpenKnife(app);
    ASSERT_NE(l, nullptr);
    // The apple starts on top; it is at the bottom half a turn later, and the knife needs
    // a quarter second to get there.
    ASSERT_TRUE(TurnTo(app, *l, 180 - Level11::kTurnSpeed * 0.2f));
    app.TapWorld(kTap);
    ASSERT_TRUE(app.StepUntil([&] { return app.Results() > 0; }, 0.5));
    EXPECT_EQ(app.LastResult(), "Win");
    EXPECT_FALSE(AppleShown(*l));
    EXPECT_TRUE(l->MoveParabol);
    ASSERT_TRUE(l->AppleRightPart->gameObject()->ActiveSelf());
    const engine::Vector3 r0 = l->AppleRightPart->Position(), l0 = l->AppleLeftPart->Position();
    EXPECT_NEAR(r0.y, l0.y, 1e-4);
    app.StepSeconds(0.3);
    const engine::Vector3 r1 = l->AppleRightPart->Position(), l1 = l->AppleLeftPart->Position();
    app.StepSeconds(0.3);
    const engine::Vector3 r2 = l->AppleRightPart->Position();
    // Apart as in a mirror, and falling faster each moment.
    EXPECT_NEAR(r1.x - r0.x, l0.x - l1.x, 1e-3);
    EXPECT_GT(r1.x - r0.x, 0.5f);
    EXPECT_NEAR(r1.y, l1.y, 1e-3);
    EXPECT_LT((r2.y - r1.y), (r1.y - r0.y));
    EXPECT_EQ(l->KnifeRectTransform->Parent(), l->WoodRectTransform);
    EXPECT_EQ(l->KnifeRectTransform->GetSiblingIndex(), 0);
    const float turned = LogAngle(*l);
    app.StepSeconds(0.5);
    EXPECT_GT(std::abs(LogAngle(*l) - turned), 10) << "the log keeps turning";
    EXPECT_EQ(app.Results(), 1);
    const engine::Color grey(100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1);
    EXPECT_NE(l->WoodImage->GetColor(), grey) << "no grey after a win";
}

// Thrown at once, with the apple on top: the knife sticks in the wood, turns with the log,
// and a fifth of a second later the level is lost and greyed.
TEST(KnifeThrow, AKnifeInTheWoodBesideTheAppleLosesAndGreysTheLevel) {
    SeriesApp app;
    Level11* l = OpenKnife(app);
    ASSERT_NE(l, nullptr);
    app.TapWorld(kTap);
    app.StepSeconds(0.25);
    EXPECT_EQ(l->KnifeRectTransform->Parent(), l->WoodRectTransform);
    EXPECT_EQ(app.Results(), 0);
    app.StepSeconds(0.25);
    EXPECT_EQ(app.LastResult(), "Lose");
    EXPECT_TRUE(AppleShown(*l));
    const engine::Color grey(100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1);
    EXPECT_EQ(l->WoodImage->GetColor(), grey);
    EXPECT_EQ(l->AppleImage->GetColor(), grey);
    EXPECT_EQ(l->KnifeImage->GetColor(), grey);
    // A second tap throws nothing; the stuck knife goes round with the log, never reaching
    // the apple, and the clock gives no second result.
    app.TapWorld(kTap);
    app.StepSeconds(6);
    EXPECT_EQ(app.Results(), 1);
    EXPECT_TRUE(AppleShown(*l));
}

// The log has nothing that reaches the apple: a whole turn without a throw leaves it.
TEST(KnifeThrow, OnlyTheKnifeTouchesTheApple) {
    SeriesApp app;
    Level11* l = OpenKnife(app);
    ASSERT_NE(l, nullptr);
    app.StepSeconds(5.5);
    EXPECT_TRUE(AppleShown(*l));
    EXPECT_EQ(app.Results(), 0);
    EXPECT_TRUE(l->CanTouch);
}

// The clock: no time in the template loses as play starts; otherwise the last second
// loses, the label going "00:{0}" from 10 up and "00:0{0}" below.
TEST(KnifeThrow, TheClockLoses) {
    {
        SeriesApp app;
        Level11* l = OpenKnife(app, [](Level11& l) { l.TimeRemaing = 0; });
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(app.LastResult(), "Lose");
        EXPECT_FALSE(l->CanTouch);
    }
    SeriesApp app;
    Level11* l = OpenKnife(app, [](Level11& l) { l.TimeRemaing = 11; });
    ASSERT_NE(l, nullptr);
    app.StepSeconds(1.05);
    EXPECT_EQ(l->TimeText->GetText(), "00:10");
    app.StepSeconds(1);
    EXPECT_EQ(l->TimeText->GetText(), "00:09");
    app.StepSeconds(8.5);
    EXPECT_EQ(app.Results(), 0);
    app.StepSeconds(0.6);
    EXPECT_EQ(app.LastResult(), "Lose");
    EXPECT_FALSE(l->CanTouch);
    EXPECT_EQ(l->TimeText->GetText(), "00:00");
}

// The knife can be thrown as soon as the level is there (the countdown's panel keeps
// fingers off it, but the tap source may speak): a result before play stays the only one,
// and play then starts no clock.
TEST(KnifeThrow, AThrowBeforePlayEndsTheLevelOnceAndNoClockFollows) {
    SeriesApp app;
    RegisterTickTockChallengeScene();
    app.OpenGame(kTickTockChallengeScene, framework::GameType::Challenge);
    framework::Hub()->OnShowPanel.Raise(framework::PanelType::HardModeSelection);
    GameManager_TickTockChallenge::Instance()->OnSelectMiniGameFromScroll.Raise(11);
    app.Step();
    auto* l = engine::FindObjectOfType<Level11>();
    ASSERT_NE(l, nullptr);
    TickTockChallenge_TapController::Instance()->OnStartTouching.Raise({0, 0});
    app.StepSeconds(0.6);
    EXPECT_EQ(app.LastResult(), "Lose");
    EXPECT_EQ(app.Hub().Count("OnNewGame"), 0);
    const float still = LogAngle(*l);
    ASSERT_TRUE(app.WaitForPlay(0));
    app.StepSeconds(21);
    EXPECT_EQ(app.Results(), 1);
    EXPECT_EQ(l->TimeText->GetText(), "00:20");
    EXPECT_NE(LogAngle(*l), still) << "the log turns from the start of play";
}

}  // namespace
