// The TickTock level list as a player meets it: LEVELS in the menu opens it in the menu's
// place (the level shown goes), its rows of two cards, a pick that starts the level as
// level 1 (or the no-internet popup while offline), BACK to the menu, and a second opening
// that keeps the rows and where the list was.
#include "challenges/ticktock/picker.h"

#include <gtest/gtest.h>

#include "challenges/gromax/scene.h"
#include "challenges/testing/series_app.h"
#include "challenges/ticktock/scene.h"

namespace {

using namespace challenges;
using challenges::testing::kLevelLabel;
using challenges::testing::kLoader;
using challenges::testing::SeriesApp;
using challenges::testing::ShownLevel;

const std::string kListButton = "GameShell/MainMenu/GameListButton";
const std::string kMenu = "GameShell/MainMenu";
const std::string kList = "ChallengeFrame/LevelList";
const std::string kContainer = kList + "/ListContainer";
const std::string kRows = kContainer + "/Scroller/Content/";

TickTockGameListScrollerController* OpenSeries(SeriesApp& app) {
    RegisterTickTockChallengeScene();
    challenges::testing::RegisterFrameTestLevels(false, 1, 12);
    app.OpenGame(kTickTockChallengeScene, framework::GameType::Challenge);
    return app.Find<TickTockGameListScrollerController>(kList);
}

TickTockGameListCellView_Element* Card(SeriesApp& app, int row, int side) {
    return app.Find<TickTockGameListCellView_Element>(kRows + "Row" + std::to_string(row) +
                                                      "/Element" + std::to_string(side));
}

// Rows of two from the entries' positions; an odd count leaves the last row's right card
// hidden. The card's number is its position + 1 whatever Index the entry carries, and a
// card whose template the series lacks starts nothing.
TEST(LevelList, RowsOfTwoNumberedByPosition) {
    for (int count : {12, 13}) {
        SCOPED_TRACE(count);
        SeriesApp app;
        auto* list = OpenSeries(app);
        ASSERT_NE(list, nullptr);
        list->Data = TickTockLevelCards();
        if (count == 13) list->Data.push_back({0, "Extra", nullptr});
        for (auto& item : list->Data) item.Index = 99;
        ASSERT_TRUE(app.ClickButton(kListButton));
        app.Step();
        const size_t rows = static_cast<size_t>((count + 1) / 2);
        ASSERT_EQ(list->FillData.size(), rows);
        EXPECT_EQ(list->FillData.back().size(), count == 13 ? 1u : 2u);
        EXPECT_EQ(list->FillData[2][1].Index, 5);
        EXPECT_EQ(list->ListMemberScroller->NumberOfCells(), static_cast<int>(rows));
        ASSERT_NE(Card(app, 1, 1), nullptr);
        EXPECT_EQ(Card(app, 0, 0)->GameLevel, 1);
        EXPECT_EQ(Card(app, 1, 1)->GameLevel, 4);
        EXPECT_TRUE(Card(app, 0, 0)->SelfButton->Interactable);
        // The last rows are scrolled into view.
        list->ListMemberScroller->SetScrollPosition(list->ListMemberScroller->ScrollSize());
        app.Step();
        const int last = static_cast<int>(rows) - 1;
        EXPECT_EQ(app.Shows(kRows + "Row" + std::to_string(last) + "/Element1"), count == 12);
        auto* left = Card(app, last, 0);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->GameLevel, count == 13 ? 13 : 11);
        EXPECT_EQ(left->SelfButton->Interactable, count == 12);
        EXPECT_EQ(app.Shows(kRows + "Row" + std::to_string(last) + "/Element0/Unavailable"),
                  count == 13);
    }
}

// LEVELS takes the menu's place and removes the level shown; BACK brings the menu back
// and leaves the scene with no level until play or a pick.
TEST(LevelList, OpeningRemovesTheLevelAndBackReturnsToTheMenuWithNone) {
    SeriesApp app;
    auto* list = OpenSeries(app);
    ASSERT_TRUE(app.PressPlay());
    auto* loader = app.Find<TickTockChallenge_LevelLoader>(kLoader);
    ASSERT_TRUE(loader->CurrentMiniLevel);
    // The menu comes back over the level (as after a lost level and MENU).
    framework::Hub()->OnShowMiniMenu.Raise();
    app.Step();
    ASSERT_TRUE(app.ClickButton(kListButton));
    app.Step();
    EXPECT_FALSE(loader->CurrentMiniLevel);
    EXPECT_TRUE(app.Shows(kContainer));
    EXPECT_FALSE(app.Shows(kMenu));
    ASSERT_TRUE(app.ClickButton(kContainer + "/BackButton"));
    app.Step();
    EXPECT_FALSE(app.Shows(kContainer));
    EXPECT_TRUE(app.Shows(kMenu));
    EXPECT_FALSE(loader->CurrentMiniLevel);
    EXPECT_EQ(list->FillData.size(), 6u);
    EXPECT_FALSE(app.HasError()) << app.LogText();
}

// A pick closes the list and starts its level as level 1 with a countdown; the menu stays
// hidden. Offline it opens the no-internet popup and nothing else changes.
TEST(LevelList, APickStartsItsLevelOnlineAndOfflineShowsTheNoInternetPopup) {
    SeriesApp app;
    OpenSeries(app);
    ASSERT_TRUE(app.ClickButton(kListButton));
    app.Step();
    app.Reachability().Reachability = engine::NetworkReachability::NotReachable;
    ASSERT_TRUE(app.ClickButton(kRows + "Row1/Element1"));
    app.Step();
    EXPECT_EQ(app.Hub().Count("OnShowNoInternetPopup"), 1);
    EXPECT_TRUE(app.Shows(kContainer));
    EXPECT_EQ(app.Hub().Count("OnStartCountdown"), 0);
    EXPECT_FALSE(app.Analytics().Has("play_PVP_TickTockChallenge"));

    ASSERT_TRUE(app.ClickButton("GameShell/NoInternet/SelfPopup/Card/AcceptButton"));
    app.Step();
    app.Reachability().Reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    ASSERT_TRUE(app.ClickButton(kRows + "Row1/Element1"));
    ASSERT_TRUE(app.WaitForPlay(0));
    auto* loader = app.Find<TickTockChallenge_LevelLoader>(kLoader);
    EXPECT_EQ(ShownLevel(loader), 4);
    EXPECT_EQ(app.ReadText(kLevelLabel), "Level 1");
    EXPECT_EQ(app.Hub().Count("OnStartCountdown"), 1);
    EXPECT_FALSE(app.Shows(kContainer));
    EXPECT_FALSE(app.Shows(kMenu));
    EXPECT_TRUE(app.Analytics().Has("play_PVP_TickTockChallenge"));
    EXPECT_TRUE(framework::GameConfig::IsPVPMode());
}

// The rows are built once: a second opening neither rebuilds them nor shows the top
// again. The list's rectangle gave up its bottom band once, at the start.
TEST(LevelList, ASecondOpeningKeepsTheRowsAndTheScrollPosition) {
    SeriesApp app;
    auto* list = OpenSeries(app);
    auto* rect = list->gameObject()->rectTransform();
    EXPECT_FLOAT_EQ(rect->SizeDelta().y, 0.85f * 1920);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 0.075f * 1920);
    ASSERT_TRUE(app.ClickButton(kListButton));
    app.Step();
    list->ListMemberScroller->SetScrollPosition(700);
    app.Step();
    const auto* firstRows = list->FillData.data();
    ASSERT_TRUE(app.ClickButton(kContainer + "/BackButton"));
    app.Step();
    ASSERT_TRUE(app.ClickButton(kListButton));
    app.Step();
    EXPECT_EQ(list->FillData.data(), firstRows);
    EXPECT_EQ(list->FillData.size(), 6u);
    EXPECT_FLOAT_EQ(list->ListMemberScroller->ScrollPosition(), 700);
    EXPECT_FLOAT_EQ(rect->SizeDelta().y, 0.85f * 1920);
}

// Only the TickTock series has a level list.
TEST(LevelList, TheGromaxSeriesHasNone) {
    SeriesApp app;
    RegisterGromaxChallengeScene();
    app.OpenGame(kGromaxChallengeScene, framework::GameType::Challenge);
    EXPECT_EQ(app.Find(kListButton), nullptr);
    EXPECT_EQ(app.Find(kList), nullptr);
    EXPECT_TRUE(app.Shows(kMenu));
}

}  // namespace
