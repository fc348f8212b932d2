// The Gromax series with its own levels, 1 to 5, then home; and retried levels whose new
// copy plays on its own manager while the old copy goes.
#include <gtest/gtest.h>

#include "challenges/gromax/level_2.h"
#include "challenges/gromax/level_3.h"
#include "challenges/gromax/level_4.h"
#include "challenges/gromax/level_5.h"
#include "challenges/gromax/scene.h"
#include "challenges/testing/series_app.h"
#include "framework/game_config.h"

namespace {

using namespace challenges;
using challenges::testing::kLoader;
using challenges::testing::kPlayButton;
using challenges::testing::kSkipButton;
using challenges::testing::SeriesApp;

TEST(GromaxLevels, TheSeriesPlaysOneToFiveThenGoesHome) {
    RegisterGromaxChallengeScene();
    SeriesApp app;
    app.OpenGame(kGromaxChallengeScene, framework::GameType::Challenge);
    ASSERT_TRUE(app.PressPlay());
    auto* loader = app.Find<GromaxChallenge_LevelLoader>(kLoader);
    EXPECT_EQ(loader->CurrentLevelNo, 1);
    const int expected[] = {2, 3, 4, 5};
    for (int n : expected) {
        const int plays = app.Hub().Count("OnNewGame");
        ASSERT_TRUE(app.ClickButton(kSkipButton));
        ASSERT_TRUE(app.WaitForPlay(plays)) << n;
        EXPECT_EQ(loader->CurrentLevelNo, n);
        if (n == 4) {
            EXPECT_NE(engine::FindObjectOfType<GromaxChallenge_Level_4_Car>(), nullptr);
        }
    }
    EXPECT_NE(engine::FindObjectOfType<GromaxChallenge_Level_5_GameManager>(), nullptr);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(app.CountLog(GromaxLevelPath(n)), 0) << n;
    ASSERT_TRUE(app.ClickButton(kSkipButton));
    app.StepSeconds(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, framework::GameConfig::HOME_SCENE);
}

// The series opened on the level registered as its first, its play pressed and the level
// started by a tap at `start`.
void OpenAndStart(SeriesApp& app, engine::Vector2 start) {
    app.OpenGame(kGromaxChallengeScene, framework::GameType::Challenge);
    ASSERT_TRUE(app.PressPlay());
    app.TapWorld(start);
}

// After a loss, the popup's Try Again pressed: true once the new copy is in play.
bool TryAgain(SeriesApp& app) {
    const int plays = app.Hub().Count("OnNewGame");
    return app.PressPopup("TryAgainButton") && app.WaitForPlay(plays);
}

// Lost, then tried again: the new copy's first touch starts the new copy only, through
// its own manager, and its result is the one the popup hears.
TEST(GromaxLevels, ARetriedFloorBattlePlaysOnItsOwnManager) {
    RegisterGromaxChallengeScene();
    RegisterGromaxLevel(1, GromaxChallengeLevel3Template());
    SeriesApp app;
    ASSERT_NO_FATAL_FAILURE(OpenAndStart(app, {0, -3}));
    auto* old = engine::FindObjectOfType<GromaxChallenge_Level_3_BoardController>();
    for (auto* m : old->PlayerList)
        if (m->IsBottomSide) m->SelfRectTransform->SetAnchoredPosition({900, 0});
    app.StepSeconds(1);
    ASSERT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), 1);
    ASSERT_TRUE(app.PopupOffers("TryAgainButton"));
    ASSERT_TRUE(TryAgain(app));
    auto boards = engine::FindObjectsOfType<GromaxChallenge_Level_3_BoardController>();
    ASSERT_EQ(boards.size(), 1u);
    auto* fresh = boards[0];
    EXPECT_EQ(fresh->Velocity, 180);
    auto* manager = GromaxChallenge_Level_3_GameManager::Of(fresh);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(GromaxChallenge_Level_3_GameManager::Instance(), manager);
    app.TapWorld({0, -3});
    for (auto* m : fresh->PlayerList) EXPECT_TRUE(m->CanMove);
    for (auto* m : fresh->PlayerList)
        if (!m->IsBottomSide) m->SelfRectTransform->SetAnchoredPosition({900, 0});
    app.StepSeconds(1);
    EXPECT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), 2);
    EXPECT_EQ(app.Hub().Last("OnGameOver_SinglePlayer")->Args, "Win");
}

// The same for the fireball run: the retried copy starts on its own manager at the first
// press and its end is the one the popup hears.
TEST(GromaxLevels, ARetriedFireballRunPlaysOnItsOwnManager) {
    RegisterGromaxChallengeScene();
    RegisterGromaxLevel(1, GromaxChallengeLevel2Template());
    SeriesApp app;
    ASSERT_NO_FATAL_FAILURE(OpenAndStart(app, {0, -2}));
    auto* old = engine::FindObjectOfType<GameController_GromaxChallenge_Level_2>();
    ASSERT_NE(old, nullptr);
    old->PlayerMain->OnDead();
    app.StepSeconds(1);
    ASSERT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), 1);
    ASSERT_TRUE(app.PopupOffers("TryAgainButton"));
    ASSERT_TRUE(TryAgain(app));
    auto controllers = engine::FindObjectsOfType<GameController_GromaxChallenge_Level_2>();
    ASSERT_EQ(controllers.size(), 1u);
    auto* fresh = controllers[0];
    auto* manager = GameManager_GromaxChallenge_Level_2::Of(fresh);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(fresh->Manager(), manager);
    EXPECT_FALSE(manager->IsNewGame);
    app.TapWorld({0, -2});
    EXPECT_TRUE(manager->IsNewGame);
    const auto runners = fresh->PlayerList;  // each one out leaves the list
    for (auto* b : runners)
        if (b != fresh->PlayerMain) b->OnDead();
    app.StepSeconds(1);
    EXPECT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), 2);
    EXPECT_EQ(app.Hub().Last("OnGameOver_SinglePlayer")->Args, "Lose");
}

// The car arena the same way: the player's car struck, tried again, and the new copy's
// cars, counter and schedule all answer to the new copy's manager.
TEST(GromaxLevels, ARetriedCarArenaPlaysOnItsOwnManager) {
    RegisterGromaxChallengeScene();
    RegisterGromaxLevel(1, GromaxChallengeLevel4Template());
    SeriesApp app;
    ASSERT_NO_FATAL_FAILURE(OpenAndStart(app, {0, -3}));
    auto* spot = engine::FindObjectOfType<GromaxChallenge_Level_4_WarningZone>();
    ASSERT_NE(spot, nullptr);
    for (auto* car : engine::FindObjectsOfType<GromaxChallenge_Level_4_Car>()) {
        car->Speed = 0;
        const engine::Vector3 at =
            car->IsPlayer ? spot->transform()->Position() : engine::Vector3{-20, -20, 0};
        car->transform()->SetPosition(at);
    }
    app.StepSeconds(3.5);
    ASSERT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), 1);
    ASSERT_EQ(app.Hub().Last("OnGameOver_SinglePlayer")->Args, "Lose");
    ASSERT_TRUE(TryAgain(app));
    auto managers = engine::FindObjectsOfType<GromaxChallenge_Level_4_GameManager>();
    ASSERT_EQ(managers.size(), 1u);
    auto* manager = managers[0];
    EXPECT_EQ(GromaxChallenge_Level_4_GameManager::Instance(), manager);
    auto cars = engine::FindObjectsOfType<GromaxChallenge_Level_4_Car>();
    ASSERT_EQ(cars.size(), 5u);
    for (auto* car : cars) EXPECT_EQ(GromaxChallenge_Level_4_GameManager::Of(car), manager);
    app.TapWorld({0, -3});
    for (auto* car : cars) EXPECT_TRUE(car->StartGame);
    EXPECT_EQ(engine::FindObjectsOfType<GromaxChallenge_Level_4_Bomb>().size(), 1u);
    manager->OnReduceCarRemaning.Raise(false);
    manager->OnReduceCarRemaning.Raise(false);
    app.Step();
    EXPECT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), 2);
    EXPECT_EQ(app.Hub().Last("OnGameOver_SinglePlayer")->Args, "Win");
    for (auto* car : cars) EXPECT_FALSE(car->StartGame);
}

}  // namespace
