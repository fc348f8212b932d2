// The app from a fresh data folder: the first scene's logo and loading, the consent
// popup, the home list, a game opened from it and played to its end, and back home.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/catalogue.h"
#include "engine/application.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "framework/game_manager.h"
#include "framework/testing/test_scenes.h"
#include "shell/game_list.h"
#include "shell/game_list_view.h"
#include "shell/testing/shell_test_app.h"

namespace {

using shell::testing::ShellTestApp;

std::string CardOf(ShellTestApp& app, const std::string& name) {
    const std::string list = "Canvas/GameList";
    for (engine::ListCellView* c : app.Find<engine::RecyclingListView>(list)->ActiveCells()) {
        auto* cell = static_cast<shell::GameListCellView*>(c);
        for (size_t i = 0; i < cell->GameListCellView_Elements.size(); ++i) {
            auto* e = cell->GameListCellView_Elements[i];
            if (e->gameObject()->ActiveInHierarchy() && e->ItemData &&
                e->ItemData->GameName == name)
                return list + "/Content/" + cell->gameObject()->name() + "/Element" +
                       std::to_string(i);
        }
    }
    return "";
}

TEST(Flow, AFreshStartReachesHomeOpensAGamePlaysItToTheEndAndComesBack) {
    ShellTestApp app;
    ASSERT_FALSE(engine::Files::Exists(engine::Settings::FilePath()));
    const std::string first = app::RegisterScenes();
    // The app's own list, with the framework's test duel as the game to play, first so
    // that its card is in view however many games the list holds.
    std::vector<shell::GameListLine> lines = shell::GameListLines();
    lines.insert(lines.begin(), {"Test Duel", framework::testing::kTestDuelScene,
                                 framework::GameType::TwoPlayer, "Tap your half to score."});
    app.BuildManagers(ShellTestApp::Games(lines));
    app::StartScene(first, first);
    app.Step(2);
    EXPECT_TRUE(app.Shows("Canvas/Logos/VelkorLogo"));
    EXPECT_EQ(app.ReadText("Canvas/LoadingText"), "Loading .");

    // Loading, then the consent popup of a first start.
    const std::string consent = "Canvas/GDPRConsentPopup/SelfPopup";
    ASSERT_TRUE(
        app.StepUntil([&] { return app.Find(consent) && app.Find(consent)->ActiveSelf(); }, 8));
    EXPECT_GE(app.Hub().First("OnFinishLoading")->GameTime, 6.0);
    ASSERT_TRUE(app.ClickButton(consent + "/Card/YesButton"));
    ASSERT_TRUE(app.StepUntilHome(2));
    EXPECT_TRUE(app.Ads().Consent);
    // Every game whose scene exists is in the list (cards further down are made as the
    // list scrolls to them).
    const auto* listed = engine::FindObjectOfType<shell::GameListScrollerController>();
    ASSERT_NE(listed, nullptr);
    for (const shell::GameListLine& l : lines)
        if (engine::SceneManager::Has(l.SceneName)) {
            EXPECT_TRUE(std::any_of(listed->Data.begin(), listed->Data.end(),
                                    [&](const shell::GameListEntry& e) {
                                        return e && e->GameName == l.GameName;
                                    }))
                << l.GameName;
        }

    // A game from the list, played by two people to red's win.
    std::string card = CardOf(app, "Test Duel");
    ASSERT_FALSE(card.empty());
    EXPECT_TRUE(app.Shows(card + "/NewTitle"));
    ASSERT_TRUE(app.ClickButton(card));
    ASSERT_EQ(app.ActiveScene(), framework::testing::kTestDuelScene);
    app.Step();
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") == 1; }, 6));
    for (int i = 0; i < 3; ++i) {
        app.Touch(1).Down(540, 400);
        app.Step();
        app.Touch(1).Up();
        app.Step();
    }
    ASSERT_EQ(app.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    app.StepSeconds(0.6);
    EXPECT_EQ(app.ReadPlainText("GameShell/GameOverPanel/PanelImage/PanelText"), "RED WIN");

    // Back home by itself, the entry no longer new.
    ASSERT_TRUE(app.StepUntilHome(4));
    card = CardOf(app, "Test Duel");
    ASSERT_FALSE(card.empty());
    EXPECT_FALSE(app.Shows(card + "/NewTitle"));
    for (const char* e :
         {"first_open_game", "yes_consent", "start_TestDuel", "play_TestDuel", "play_PVP_TestDuel"})
        EXPECT_TRUE(app.Analytics().Has(e)) << e;
    EXPECT_EQ(framework::GameManager::Instance()->WinCount, 1);

    // What a later start finds in the data folder.
    engine::Settings::SaveAndWait();
    std::string stored;
    ASSERT_TRUE(engine::Files::Read(engine::Settings::FilePath(), stored));
    for (const char* key : {"\"GDPR\": 1", "\"TestDuel\": 1", "\"First_Open\": 1"})
        EXPECT_NE(stored.find(key), std::string::npos) << key << " in " << stored;
}

}  // namespace
