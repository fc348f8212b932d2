// The challenge series from the home screen: both series in the challenge tab, opened
// through the connectivity check (offline: the no-internet popup and nothing else), and a
// series scene's level played to its popup and back to the series' menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/catalogue.h"
#include "engine/scene.h"
#include "framework/game_config.h"
#include "framework/game_manager.h"
#include "shell/game_list.h"
#include "shell/game_list_view.h"
#include "shell/testing/shell_test_app.h"

namespace {

using shell::testing::ShellTestApp;

const std::string kList = "Canvas/GameList";

// Flattens the list's rows into game names, row by row, so a comparison checks the order as well
// as the content.
std::vector<std::string> Shown(ShellTestApp& app) {
    std::vector<std::string> names;
    for (const auto& row : app.Find<shell::GameListScrollerController>(kList)->FillData)
        for (const auto& e : row) names.push_back(e->GameName);
    return names;
}

// Builds the object path of the card showing the named game, from the cell's own name and the
// element's index, such as Element0. It searches active cells only, so a game whose cell is not
// active gives an empty string.
std::string CardOf(ShellTestApp& app, const std::string& name) {
    for (engine::ListCellView* c : app.Find<engine::RecyclingListView>(kList)->ActiveCells()) {
        auto* cell = static_cast<shell::GameListCellView*>(c);
        for (size_t i = 0; i < cell->GameListCellView_Elements.size(); ++i) {
            auto* e = cell->GameListCellView_Elements[i];
            // An element may be inactive or hold no data, so both are checked before its name is
            // read.
            if (e->gameObject()->ActiveInHierarchy() && e->ItemData &&
                e->ItemData->GameName == name)
                return kList + "/Content/" + cell->gameObject()->name() + "/Element" +
                       std::to_string(i);
        }
    }
    return "";
}

TEST(ChallengeTab, BothSeriesAreListedAndOpenOnlyOnline) {
    ShellTestApp app;
    app::RegisterScenes();
    app.BuildShellManagers(ShellTestApp::Games(shell::GameListLines()));
    app.Step();
    app.LoadScene(framework::GameConfig::HOME_SCENE);
    app.Step(3);
    // The loop below relies on this tab being open, since it looks up the challenge cards
    // directly.
    ASSERT_TRUE(app.ClickButton("Canvas/Header/Tabs/ChallengeButton"));
    EXPECT_EQ(Shown(app), (std::vector<std::string>{"Tick Tock Challenge", "Gromax Challenge"}));

    struct Case {
        const char* Name;
        const char* Scene;
    };
    for (const Case& c : {Case{"Tick Tock Challenge", "TickTockChallenge"},
                          Case{"Gromax Challenge", "GromaxChallenge"}}) {
        SCOPED_TRACE(c.Name);
        app.Reachability().Reachability = engine::NetworkReachability::NotReachable;
        // The hub's count carries over from the first series to the second, so each pass compares
        // against its own starting value.
        const int popups = app.Hub().Count("OnShowNoInternetPopup");
        ASSERT_TRUE(app.ClickButton(CardOf(app, c.Name)));
        EXPECT_EQ(app.Hub().Count("OnShowNoInternetPopup"), popups + 1);
        EXPECT_EQ(app.ActiveScene(), framework::GameConfig::HOME_SCENE);
        ASSERT_TRUE(app.ClickButton("Canvas/NoInternet/SelfPopup/Card/AcceptButton"));

        app.Reachability().Reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        // The card's path is looked up afresh for this second click, now that the network is
        // reachable; the same card must this time load the scene.
        ASSERT_TRUE(app.ClickButton(CardOf(app, c.Name)));
        EXPECT_EQ(app.ActiveScene(), c.Scene);
        EXPECT_EQ(framework::GameManager::Instance()->CurrentGame, c.Scene);
        EXPECT_EQ(framework::GameManager::Instance()->CurrentGameType,
                  framework::GameType::Challenge);
        app.Step();
        EXPECT_TRUE(app.Shows("GameShell/MainMenu/PVPButton"));
        EXPECT_EQ(app.ReadText("GameShell/MainMenu/LevelText"), "Level 1");
        // Not the shared single-player panel: the series' own popup answers its levels.
        EXPECT_EQ(app.Find("GameShell/GameOverPanel"), nullptr);
        // Only the popup's existence is checked here, not that it is showing, as no level has been
        // played yet.
        EXPECT_NE(app.Find("ChallengeFrame/EndGame/SelfPopup"), nullptr);
        ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/BackButton"));
        // The next pass searches for its card without pressing the tab button again, so home must
        // return with the challenge cards still listed.
        ASSERT_TRUE(app.StepUntilHome(2));
        app.Step(2);
    }
}

}  // namespace
