// The mosquito (TickTock 7) played through the series scene: a tap on it (up to 0.45 units
// from its middle) wins half a second later, taps beside it cost nothing, the wings and the
// flight, and the clock.
#include "challenges/ticktock/level_7.h"

#include <gtest/gtest.h>

#include <functional>

#include "challenges/testing/series_app.h"
#include "challenges/ticktock/scene.h"
#include "engine/time.h"

namespace {

using namespace challenges;
using challenges::testing::SeriesApp;
using Level7 = GameController_TickTockChallenge_Level_7;

Level7* OpenMosquito(SeriesApp& app, const std::function<void(Level7&)>& configure = {}) {
    RegisterTickTockChallengeScene();
    app.OpenGame(kTickTockChallengeScene, framework::GameType::Challenge);
    framework::Hub()->OnShowPanel.Raise(framework::PanelType::HardModeSelection);
    GameManager_TickTockChallenge::Instance()->OnSelectMiniGameFromScroll.Raise(7);
    auto* l = engine::FindObjectOfType<Level7>();
    if (!l) return nullptr;
    if (configure) configure(*l);
    return app.WaitForPlay(0) ? l : nullptr;
}

engine::Vector2 Where(const Level7& l) {
    const engine::Vector3 p = l.TapMosquito->Position();
    return {p.x, p.y};
}

// What the tap source reports: a press at a world point.
void PressAt(engine::Vector2 p) {
    TickTockChallenge_TapController::Instance()->OnStartTouching.Raise(p);
}

// Held still at the origin, the mosquito is hit up to 0.45 units away, no farther.
TEST(Mosquito, ATapUpToFortyFiveHundredthsAwayHits) {
    struct Case {
        engine::Vector2 At;
        bool Hits;
    };
    for (const Case& c : {Case{{0.45f, 0}, true}, Case{{0, -0.45f}, true},
                          Case{{0.33f, 0.33f}, false}, Case{{0.46f, 0}, false}}) {
        SCOPED_TRACE(c.At.x);
        SCOPED_TRACE(c.At.y);
        SeriesApp app;
        Level7* l = OpenMosquito(app);
        ASSERT_NE(l, nullptr);
        l->StopAllCoroutines();
        l->CurrentTeween.Kill();
        l->MosquitoImage->transform()->SetPosition(
            {0, 0, l->MosquitoImage->transform()->Position().z});
        PressAt(c.At);
        EXPECT_EQ(!l->IsNewGame, c.Hits);
    }
}

// A real tap on it: it stops dead where it was, shows the dead picture, and the win comes
// half a second later; taps meanwhile change nothing. A tap beside it costs nothing.
TEST(Mosquito, AHitStopsItDeadAndWinsHalfASecondLater) {
    SeriesApp app;
    Level7* l = OpenMosquito(app);
    ASSERT_NE(l, nullptr);
    app.StepSeconds(0.5);
    app.TapWorld(Where(*l) + engine::Vector2{2, 2});
    EXPECT_TRUE(l->IsNewGame) << "a miss costs nothing";
    // A frame's touch is read before the flight moves on.
    app.TapWorld(Where(*l));
    ASSERT_FALSE(l->IsNewGame);
    const engine::Vector2 dead = Where(*l);
    EXPECT_EQ(l->MosquitoImage->GetSprite(), l->DeadSprite);
    app.StepSeconds(0.3);
    EXPECT_EQ(Where(*l), dead) << "it stopped where it was hit";
    EXPECT_EQ(l->MosquitoImage->GetSprite(), l->DeadSprite) << "the wings stopped";
    app.TapWorld(dead);
    EXPECT_EQ(app.Results(), 0);
    app.StepSeconds(0.25);
    EXPECT_EQ(app.LastResult(), "Win");
    EXPECT_EQ(app.Results(), 1);
}

// The wings beat a frame at a time; with one point to fly to, it flies there and stays.
TEST(Mosquito, WingsBeatAndASingleWaypointIsWhereItStays) {
    SeriesApp app;
    Level7* l = OpenMosquito(app, [](Level7& l) { l.WayPintList.resize(1); });
    ASSERT_NE(l, nullptr);
    const int f0 = l->WingFrame();
    app.Step();
    EXPECT_NE(l->WingFrame(), f0);
    EXPECT_EQ(l->MosquitoImage->GetSprite(),
              l->AnimSpriteList[static_cast<size_t>(l->WingFrame())]);
    app.StepSeconds(1);
    const engine::Vector3 point = l->WayPintList[0]->Position();
    for (int i = 0; i < 3; ++i) {
        app.StepSeconds(0.5);
        const engine::Vector3 p = l->MosquitoImage->transform()->Position();
        EXPECT_NEAR(p.x, point.x, 1e-4);
        EXPECT_NEAR(p.y, point.y, 1e-4);
    }
}

// Flights go to the waypoints and last 0.2 to 0.8 seconds each.
TEST(Mosquito, ItDartsFromWaypointToWaypoint) {
    SeriesApp app;
    Level7* l = OpenMosquito(app);
    ASSERT_NE(l, nullptr);
    int flights = 0;
    engine::Tween last;
    double since = engine::Time::NowPrecise();
    for (int i = 0; i < 600 && flights < 8; ++i) {
        app.Step();
        if (!(l->CurrentTeween == last)) {
            const double t = engine::Time::NowPrecise();
            if (flights > 0) {
                EXPECT_GE(t - since, 0.2 - 0.02);
                EXPECT_LE(t - since, 0.8 + 0.02);
            }
            since = t;
            last = l->CurrentTeween;
            ++flights;
        }
    }
    EXPECT_EQ(flights, 8);
}

// The clock reads 29 as play starts and loses 30 seconds after; a tap afterwards is ignored.
TEST(Mosquito, TheClockLosesAndTapsAfterItAreIgnored) {
    SeriesApp app;
    Level7* l = OpenMosquito(app);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->TimeText->GetText(), "00:29");
    app.StepSeconds(29.4);
    EXPECT_EQ(l->TimeText->GetText(), "00:00");
    EXPECT_EQ(app.Results(), 0);
    app.StepSeconds(0.7);
    EXPECT_EQ(app.LastResult(), "Lose");
    PressAt(Where(*l));
    app.StepSeconds(1);
    EXPECT_EQ(app.Results(), 1);
    EXPECT_NE(l->MosquitoImage->GetSprite(), l->DeadSprite);
}

}  // namespace
