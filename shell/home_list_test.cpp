// The home screen's list as a player uses it: search and tabs, favourites on top and
// kept, the new mark, opening games with their events, the offline popup, the scroll
// position across a game, the favourite hint, the satisfying levels and every game's
// card picture.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/game_manager.h"
#include "shell/game_list.h"
#include "shell/game_list_view.h"
#include "shell/home_scene.h"
#include "shell/testing/shell_test_app.h"

namespace shell {
namespace {

using framework::GameManager;
using framework::GameType;
using testing::ShellTestApp;

const std::string kList = "Canvas/GameList";
const std::string kSearch = "Canvas/Header/FilterGameInput";
const std::string kTabs = "Canvas/Header/Tabs/";

// The test games alternate: odd numbers are two-player "Duel" entries, even ones single-player
// "Solo" entries. The steps after loading let the scene start and fill its list before a test
// reads it.
void OpenHome(ShellTestApp& app, int games = 12) {
    app.BuildShellManagers(ShellTestApp::TestGames(games));
    app.Step();
    app.LoadScene(framework::GameConfig::HOME_SCENE);
    app.Step(3);
}

GameListScrollerController* List(ShellTestApp& app) {
    return app.Find<GameListScrollerController>(kList);
}

// The names the rows hold, top to bottom, left to right.
std::vector<std::string> Shown(ShellTestApp& app) {
    // Read from FillData and not from the cells, so rows scrolled out of view are included.
    std::vector<std::string> names;
    for (const auto& row : List(app)->FillData)
        for (const auto& e : row) names.push_back(e->GameName);
    return names;
}

// The path of the card showing `name` among the rows on screen ("" when none does).
std::string CardOf(ShellTestApp& app, const std::string& name) {
    // Only active cells are searched, so a name that Shown lists can still give "" here when its
    // row is off screen. The path holds only until the rows change; look it up again after
    // starring, filtering or reloading.
    for (engine::ListCellView* c : app.Find<engine::RecyclingListView>(kList)->ActiveCells()) {
        auto* cell = static_cast<GameListCellView*>(c);
        for (size_t i = 0; i < cell->GameListCellView_Elements.size(); ++i) {
            GameListCellView_Element* e = cell->GameListCellView_Elements[i];
            if (e->gameObject()->ActiveInHierarchy() && e->ItemData &&
                e->ItemData->GameName == name)
                return kList + "/Content/" + cell->gameObject()->name() + "/Element" +
                       std::to_string(i);
        }
    }
    return "";
}

void Type(ShellTestApp& app, const std::string& text) {
    // The feed functions are static and name no field, so the click must give this one the focus
    // first. The old text is removed before typing, so an empty text clears the search.
    ASSERT_TRUE(app.ClickButton(kSearch));
    auto* field = app.Find<engine::InputField>(kSearch);
    while (!field->GetText().empty()) engine::InputField::FeedBackspace();
    if (!text.empty()) engine::InputField::FeedTextInput(text);
    app.Step();
}

// A failed ASSERT leaves only this helper, not the calling test. The card must be on screen: a
// test that filters or scrolls first has to keep the game in view.
void OpenGame(ShellTestApp& app, const std::string& name) {
    std::string card = CardOf(app, name);
    ASSERT_FALSE(card.empty()) << name << " is not on screen";
    ASSERT_TRUE(app.ClickButton(card));
    ASSERT_NE(app.ActiveScene(), framework::GameConfig::HOME_SCENE) << name << " did not open";
    app.Step();
}

void BackHome(ShellTestApp& app) {
    // Works from a game that has the GameShell menu; a scene without it has to be left by loading
    // the home scene directly.
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/BackButton"));
    ASSERT_TRUE(app.StepUntilHome(2));
}

// ---- search and tabs ------------------------------------------------------------------------

struct SearchCase {
    const char* Tab;  // the tab button
    const char* Query;
    // In display order: the whole vector is compared, so the right names in a wrong order fail
    // too.
    std::vector<std::string> Names;
    const char* Note = "";  // said in place of an empty list ("": no note)
};

TEST(HomeList, SearchesTheSelectedTabIgnoringCase) {
    ShellTestApp app;
    OpenHome(app);
    const std::vector<std::string> all = {"Duel 1", "Solo 2",  "Duel 3",  "Solo 4",
                                          "Duel 5", "Solo 6",  "Duel 7",  "Solo 8",
                                          "Duel 9", "Solo 10", "Duel 11", "Solo 12"};
    EXPECT_EQ(Shown(app), all);
    // The cases share one app and run in order, each setting both tab and text. The text matches
    // anywhere in the name and its space counts: "o 1" is found in "Solo 10" and "Solo 12" but not
    // in "Duel 1", where an l stands before the space. The two notes tell a search without a match
    // from a tab without entries.
    const std::vector<SearchCase> cases = {
        {"HotGameButton", "duel", {"Duel 1", "Duel 3", "Duel 5", "Duel 7", "Duel 9", "Duel 11"}},
        {"HotGameButton", "DUEL 1", {"Duel 1", "Duel 11"}},
        {"HotGameButton", "o 1", {"Solo 10", "Solo 12"}},
        {"HotGameButton", "zzz", {}, "No game matches your search."},
        {"HotGameButton", "", all},
        {"TwoPlayerButton", "", {"Duel 1", "Duel 3", "Duel 5", "Duel 7", "Duel 9", "Duel 11"}},
        {"TwoPlayerButton", "1", {"Duel 1", "Duel 11"}},
        {"SinglePlayerButton", "2", {"Solo 2", "Solo 12"}},
        {"ChallengeButton", "", {}, "Nothing here yet."},
    };
    for (const SearchCase& c : cases) {
        ASSERT_TRUE(app.ClickButton(kTabs + c.Tab));
        Type(app, c.Query);
        EXPECT_EQ(Shown(app), c.Names) << c.Tab << " \"" << c.Query << "\"";
        // The filter is stored as typed: after "DUEL 1" it still has its capitals, so case is
        // ignored when matching and not by changing the text.
        EXPECT_EQ(GameManager::Instance()->CurrentGameListFilter, c.Query);
        const bool noted = *c.Note != '\0';
        EXPECT_EQ(app.Find("Canvas/EmptyListText")->ActiveSelf(), noted) << c.Tab << " " << c.Query;
        if (noted) {
            EXPECT_EQ(app.ReadText("Canvas/EmptyListText"), c.Note);
        }
    }
}

TEST(HomeList, RowsHoldTwoEntriesAndAnOddLastOneHidesItsSecond) {
    ShellTestApp app;
    OpenHome(app, 5);
    // Five entries make the rows Duel 1 and Solo 2, Duel 3 and Solo 4, then Duel 5 alone.
    ASSERT_EQ(List(app)->FillData.size(), 3u);
    EXPECT_TRUE(app.Shows(kList + "/Content/Row1/Element1"));
    EXPECT_TRUE(app.Shows(kList + "/Content/Row2/Element0"));
    EXPECT_FALSE(app.Shows(kList + "/Content/Row2/Element1"));
    EXPECT_EQ(app.ReadText(kList + "/Content/Row2/Element0/GameDisplayText"), "Duel 5");
}

TEST(HomeList, TheTabsColourTheSelectedOneAndAGameBringsBackItsOwnTab) {
    ShellTestApp app;
    OpenHome(app);
    auto* filter = app.Find<SimpleFilter>("Canvas/Header/Tabs");
    auto colour = [&](const char* tab) { return app.Find<engine::Image>(kTabs + tab)->GetColor(); };
    // The filter's colours are given in bytes, so they are converted before being compared with
    // the colour an Image reports.
    auto on = engine::Color::FromBytes(filter->OnColor.r, filter->OnColor.g, filter->OnColor.b);
    auto off = engine::Color::FromBytes(filter->OffColor.r, filter->OffColor.g, filter->OffColor.b);
    EXPECT_EQ(GameManager::Instance()->CurrentGameType, GameType::HotGame);
    EXPECT_EQ(colour("HotGameButton"), on);
    EXPECT_EQ(colour("TwoPlayerButton"), off);

    // Opened from the all-games tab, a single-player game comes back to its own tab,
    // with the search text still in the field and applied.
    Type(app, "solo");
    OpenGame(app, "Solo 4");
    BackHome(app);
    EXPECT_EQ(GameManager::Instance()->CurrentGameType, GameType::SinglePlayer);
    EXPECT_EQ(colour("SinglePlayerButton"), on);
    EXPECT_EQ(colour("HotGameButton"), off);
    EXPECT_EQ(app.Find<engine::InputField>(kSearch)->GetText(), "solo");
    // The all-games tab searched for "solo" would give the same six names, so it is the type and
    // the colours above that tell the two tabs apart.
    EXPECT_EQ(Shown(app), (std::vector<std::string>{"Solo 2", "Solo 4", "Solo 6", "Solo 8",
                                                    "Solo 10", "Solo 12"}));
}

TEST(HomeList, TappingTheSelectedTabAgainShowsTheTop) {
    ShellTestApp app;
    OpenHome(app);
    auto* view = app.Find<engine::RecyclingListView>(kList);
    // Moves off the top first, as the list opens there. The all-games tab is already selected, so
    // the tap changes no filter, and the position is read without a step: the tap itself must
    // reset it.
    view->SetScrollPosition(1000);
    ASSERT_TRUE(app.ClickButton(kTabs + std::string("HotGameButton")));
    EXPECT_EQ(view->ScrollPosition(), 0);
}

// ---- favourites -----------------------------------------------------------------------------

void Star(ShellTestApp& app, const std::string& name) {
    // Looked up on every call, because starring re-sorts the rows and moves the cards. Calling
    // this again for the same name takes the star away.
    std::string card = CardOf(app, name);
    ASSERT_FALSE(card.empty()) << name;
    ASSERT_TRUE(app.ClickButton(card + "/FavouriteButton"));
}

TEST(HomeList, FavouritesComeFirstInTheirOrderAndAreKept) {
    ShellTestApp app;
    OpenHome(app, 6);
    // Starred in the reverse of their list order, so the expected Duel 3 before Duel 5 shows that
    // favourites keep the list's order and not the order of starring.
    Star(app, "Duel 5");
    Star(app, "Duel 3");
    const std::vector<std::string> starred = {"Duel 3", "Duel 5", "Duel 1",
                                              "Solo 2", "Solo 4", "Solo 6"};
    EXPECT_EQ(Shown(app), starred);
    EXPECT_EQ(engine::Settings::GetInt("Favourite Duel 5", 0), 1);
    EXPECT_TRUE(app.HasLog("SWITCH FAVOURITE"));
    EXPECT_EQ(
        app.Find<engine::Image>(CardOf(app, "Duel 3") + "/FavouriteButton")->GetSprite()->Name,
        "FavouriteOn");

    // The managers are built again from the same six games, so the favourites can be on top only
    // because they were stored.
    app.Restart();
    OpenHome(app, 6);
    EXPECT_EQ(Shown(app), starred);
    Star(app, "Duel 3");  // un-starred, back at its own place
    EXPECT_EQ(Shown(app), (std::vector<std::string>{"Duel 5", "Duel 1", "Solo 2", "Duel 3",
                                                    "Solo 4", "Solo 6"}));
    // The default of -1 tells a stored 0 from a key that is absent.
    EXPECT_EQ(engine::Settings::GetInt("Favourite Duel 3", -1), 0);
}

TEST(HomeList, TheFavouriteHintShowsOnTheFirstEntryForOneVisitOnly) {
    ShellTestApp app;
    OpenHome(app, 4);
    const std::string hint = kList + "/Content/Row0/Element0/FavouriteGuide";
    EXPECT_TRUE(app.Shows(hint));  // still there after the tab's rebuild
    EXPECT_FALSE(app.Shows(kList + "/Content/Row0/Element1/FavouriteGuide"));
    EXPECT_EQ(engine::Settings::GetInt("HasShowedFavGuide", 0), 1);
    // The new scene has a new controller whose FavouriteGuideShownHere starts false, while the
    // stored key is already 1, so the hint stays away.
    app.LoadScene(framework::GameConfig::HOME_SCENE);
    app.Step(3);
    EXPECT_FALSE(app.Shows(hint));
}

// ---- opening games ----------------------------------------------------------------------------

TEST(HomeList, OpeningAGameLogsItsStartClearsItsNewMarkAndLogsPlayingAgain) {
    ShellTestApp app;
    OpenHome(app, 4);
    EXPECT_TRUE(app.Shows(CardOf(app, "Duel 3") + "/NewTitle"));
    OpenGame(app, "Duel 3");
    EXPECT_EQ(app.ActiveScene(), "TestDuel");
    // The key is the display name without its space, and the played mark and the analytics names
    // below use the same "Duel3".
    EXPECT_EQ(GameManager::Instance()->CurrentGame, "Duel3");
    EXPECT_EQ(GameManager::Instance()->CurrentGameType, GameType::TwoPlayer);
    EXPECT_EQ(app.Hub().Count("OnOpenMiniGame"), 1);
    EXPECT_EQ(engine::Settings::GetInt("Duel3", 0), 1);
    BackHome(app);
    EXPECT_FALSE(app.Shows(CardOf(app, "Duel 3") + "/NewTitle"));
    EXPECT_TRUE(app.Shows(CardOf(app, "Duel 1") + "/NewTitle"));
    OpenGame(app, "Duel 3");
    // Two openings log two starts, but only the second also logs playing again. The check on the
    // last name fixes the order: the start comes first.
    EXPECT_EQ(app.Analytics().Count("start_Duel3"), 2);
    EXPECT_EQ(app.Analytics().Count("play_again_Duel3"), 1);
    EXPECT_EQ(app.Analytics().Names().back(), "play_again_Duel3");
}

TEST(HomeList, OfflineATapRaisesTheNoInternetPopupAndStaysHome) {
    ShellTestApp app;
    OpenHome(app, 4);
    app.Reachability().Offline();
    ASSERT_TRUE(app.ClickButton(CardOf(app, "Duel 1")));
    EXPECT_EQ(app.Hub().Count("OnShowNoInternetPopup"), 1);
    EXPECT_EQ(app.Hub().Count("OnOpenMiniGame"), 0);
    // A scene change would have had this frame to happen, so the check that the home scene stays
    // is a real one.
    app.Step();
    EXPECT_EQ(app.ActiveScene(), framework::GameConfig::HOME_SCENE);
    EXPECT_TRUE(app.Shows("Canvas/NoInternet/SelfPopup"));
    EXPECT_TRUE(app.Analytics().Has("No_Internet_Show"));
    EXPECT_FALSE(app.Analytics().Has("start_Duel1"));
    ASSERT_TRUE(app.ClickButton("Canvas/NoInternet/SelfPopup/Card/AcceptButton"));
    EXPECT_FALSE(app.Shows("Canvas/NoInternet/SelfPopup"));
}

TEST(HomeList, AGameBringsThePlayerBackToTheSameScrollPosition) {
    ShellTestApp app;
    // Half of the 24 games are two-player, which leaves twelve entries in six rows on that tab,
    // enough to scroll past 800.
    OpenHome(app, 24);
    // From the game's own tab (a game brings back its own tab).
    ASSERT_TRUE(app.ClickButton(kTabs + std::string("TwoPlayerButton")));
    auto* view = app.Find<engine::RecyclingListView>(kList);
    // A finger drags the list up and lets go; the list settles.
    engine::Vector2 p{540, 500};
    app.Touch(1).Down(p.x, p.y);
    app.Step();
    // Twenty moves of 45, one per frame, carry the finger from y 500 to 1400, so the list sees a
    // continuous drag and not one jump.
    for (int i = 1; i <= 20; ++i) {
        app.Touch(1).MoveTo(p.x, p.y + 45.0f * i);
        app.Step();
    }
    app.Touch(1).Up();
    app.StepSeconds(8);
    // Read after the list has come to rest; while it still moved, the position stored on opening
    // could differ from this one.
    float pos = view->ScrollPosition();
    ASSERT_GT(pos, 800);
    // A game on screen near the view's middle.
    std::string name;
    // Rows are 600 high, so DataIndex * 600 is a row's top. With pos at 900 the window runs from
    // 1100 to 1800, both ends excluded, and picks row 2 at 1200. It is 700 wide, more than one
    // row, so a row top falls inside it unless the list ends first. Element 0 is used because
    // every row fills it.
    for (engine::ListCellView* c : view->ActiveCells())
        if (c->DataIndex * 600.0f > pos + 200 && c->DataIndex * 600.0f < pos + 900)
            name =
                static_cast<GameListCellView*>(c)->GameListCellView_Elements[0]->ItemData->GameName;
    ASSERT_FALSE(name.empty());
    OpenGame(app, name);
    EXPECT_FLOAT_EQ(GameManager::Instance()->CurrentGameListPos, pos);
    BackHome(app);
    // The view is looked up again because the home scene was loaded anew and the earlier pointer
    // belongs to the old one. The restored position may differ by rounding, while the stored one
    // above is compared as equal.
    EXPECT_NEAR(app.Find<engine::RecyclingListView>(kList)->ScrollPosition(), pos, 0.5f);
    EXPECT_FALSE(CardOf(app, name).empty());
}

// ---- the satisfying levels ----------------------------------------------------------------------

void ShowSatisgameList(ShellTestApp& app) {
    // The event carries no type, so CurrentGameType must be set before it is raised.
    GameManager::Instance()->CurrentGameType = GameType::Satisgame;
    framework::CustomEventManager::Instance()->OnChangeTagFilter.Raise();
    app.Step();
}

TEST(HomeList, SatisfyingLevelsOpenOneByOneAfterAVideoAndTheirNewMarkClears) {
    ShellTestApp app;
    OpenHome(app, 4);
    ShowSatisgameList(app);
    // The 4 given to OpenHome counts only the ordinary games; the satisfying list is a separate
    // source with ten entries.
    ASSERT_EQ(Shown(app).size(), 10u);
    EXPECT_FALSE(app.Shows(CardOf(app, "Satisfying 1") + "/LockObject"));
    EXPECT_TRUE(app.Shows(CardOf(app, "Satisfying 2") + "/LockObject"));
    EXPECT_TRUE(app.Shows(CardOf(app, "Satisfying 3") + "/LockObject"));

    // A locked level asks for a video; its reward opens that level only.
    ASSERT_TRUE(app.ClickButton(CardOf(app, "Satisfying 3")));
    app.Step(2);
    // The two numbers differ for the same level: the ad placement counts from zero, so level 3
    // asks for 2, while the settings key counts from one.
    EXPECT_EQ(app.Ads().Shows, std::vector<std::string>{"Satisgame_UnlockLevel_2"});
    EXPECT_EQ(engine::Settings::GetInt("SATISROOM_UNLOCKED_LEVEL_3", 0), 1);
    EXPECT_EQ(engine::Settings::GetInt("SATISROOM_UNLOCKED_LEVEL_2", 0), 0);
    EXPECT_FALSE(app.Shows(CardOf(app, "Satisfying 3") + "/LockObject"));
    // Fills the cards again, so the lock must stay off through a rebuild and not only on the card
    // that was tapped.
    ShowSatisgameList(app);
    EXPECT_TRUE(app.Shows(CardOf(app, "Satisfying 2") + "/LockObject"));
    EXPECT_FALSE(app.Shows(CardOf(app, "Satisfying 3") + "/LockObject"));

    // A failed video leaves the level locked.
    app.Ads().ShowOutcome = services::testing::FakeAdMediation::Outcome::ShowFailed;
    ASSERT_TRUE(app.ClickButton(CardOf(app, "Satisfying 2")));
    // The level is locked before the video answers as well, so time has to pass for the failure to
    // arrive before the checks mean anything.
    app.StepSeconds(3);
    EXPECT_TRUE(app.Shows(CardOf(app, "Satisfying 2") + "/LockObject"));
    EXPECT_EQ(engine::Settings::GetInt("SATISROOM_UNLOCKED_LEVEL_2", 0), 0);

    // Their scene is not part of this app: an open level says so and stays home.
    if (!engine::SceneManager::Has(framework::GameConfig::SATISGAME_SCENE)) {
        ASSERT_TRUE(app.ClickButton(CardOf(app, "Satisfying 1")));
        app.Step();
        EXPECT_EQ(app.ActiveScene(), framework::GameConfig::HOME_SCENE);
        EXPECT_TRUE(app.HasLog("which is not part of this app; staying home"));
        EXPECT_EQ(app.Hub().Count("OnOpenMiniGame"), 0);
    }

    // With a stand-in for that scene, opening level 1 stores its played mark under the
    // key it opens with, and the new mark reads that same key.
    engine::SceneManager::Register(framework::GameConfig::SATISGAME_SCENE,
                                   [] { engine::SceneMaker().Camera(); });
    // Still new at this point: a tap that stayed on the home screen must not have stored the
    // played mark.
    EXPECT_TRUE(app.Shows(CardOf(app, "Satisfying 1") + "/NewTitle"));
    ASSERT_TRUE(app.ClickButton(CardOf(app, "Satisfying 1")));
    app.Step();
    EXPECT_EQ(app.ActiveScene(), framework::GameConfig::SATISGAME_SCENE);
    EXPECT_EQ(GameManager::Instance()->CurrentGame, "Satisgame_Satisfying1");
    // The level counts from one, like the number in its unlock key.
    EXPECT_EQ(framework::GameConfig::CurrentMiniGameLevel(), 1);
    EXPECT_TRUE(app.Analytics().Has("start_Satisgame_Satisfying1"));
    app.LoadScene(framework::GameConfig::HOME_SCENE);
    app.Step(3);
    ShowSatisgameList(app);
    EXPECT_FALSE(app.Shows(CardOf(app, "Satisfying 1") + "/NewTitle"));
    EXPECT_TRUE(app.Shows(CardOf(app, "Satisfying 4") + "/NewTitle"));
}

TEST(HomeList, ALockedEntryOutsideTheSatisfyingListDoesNothing) {
    ShellTestApp app;
    auto lines = ShellTestApp::TestGameLines(2);
    auto options = ShellTestApp::Games(lines);
    // Entry 0 is Duel 1. It is locked before the managers are built from these options, so the
    // list is locked from its first fill.
    options.GameList[0].IsLocked = true;
    app.BuildShellManagers(options);
    app.Step();
    app.LoadScene(framework::GameConfig::HOME_SCENE);
    app.Step(3);
    EXPECT_TRUE(app.Shows(CardOf(app, "Duel 1") + "/LockObject"));
    ASSERT_TRUE(app.ClickButton(CardOf(app, "Duel 1")));
    app.Step();
    EXPECT_EQ(app.ActiveScene(), framework::GameConfig::HOME_SCENE);
    // The unlock video belongs to the satisfying list; here the tap must not ask for one either.
    EXPECT_TRUE(app.Ads().Shows.empty());
}

TEST(HomeList, EveryGameOfTheListHasItsCardPictureAtTheCardsSize) {
    // Runs over the app's own game list and not the test games, so a newly added game is checked
    // without a change here.
    for (const GameListLine& line : GameListLines()) {
        SCOPED_TRACE(line.GameName);
        const std::string file = "assets/sprites/" + CardSpriteName(line.GameName) + ".png";
        engine::SpritePtr picture = GameSplashFor(line.GameName, line.GameType);
        ASSERT_NE(picture, nullptr);
        // An EXPECT lets the loop go on, so one run names every game without a picture. The size
        // is compared only when a texture exists, which keeps a missing file from being reported
        // twice.
        EXPECT_TRUE(picture->HasTexture())
            << "'" << line.GameName << "' has no card picture: " << file
            << " is missing; give the game its line in scripts/home-cards and run it";
        if (picture->HasTexture()) {
            EXPECT_EQ(picture->Size(), engine::Vector2(440, 360))
                << file << " is not the card picture's size; run scripts/home-cards "
                << line.SceneName;
        }
    }
}

}  // namespace
}  // namespace shell
