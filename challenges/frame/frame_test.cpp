// The challenge series frame as a player meets it, on stand-in levels: the TickTock
// series' random order and its count, retries, picks and the way back to the menu; the
// Gromax series in order and home after the last; the end-of-level popup and the skip
// button through the ads facade, offline too; the tap source; missing templates; and the
// per-copy level manager across a retry.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "challenges/frame/gromax.h"
#include "challenges/frame/level.h"
#include "challenges/frame/ticktock.h"
#include "challenges/gromax/scene.h"
#include "challenges/testing/series_app.h"
#include "challenges/ticktock/scene.h"
#include "engine/format.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/time.h"
#include "framework/game_manager.h"

namespace {

using namespace challenges;
using challenges::testing::FrameTestLevel;
using challenges::testing::kLevelLabel;
using challenges::testing::kLoader;
using challenges::testing::kPlayButton;
using challenges::testing::kSkipButton;
using challenges::testing::SeriesApp;
using challenges::testing::ShownLevel;
using framework::GameType;

constexpr engine::Vector2 kWinTap{1, 0};
constexpr engine::Vector2 kLoseTap{-1, 0};

TickTockChallenge_LevelLoader* TickTock(SeriesApp& app) {
    return app.Find<TickTockChallenge_LevelLoader>(kLoader);
}
GromaxChallenge_LevelLoader* Gromax(SeriesApp& app) {
    return app.Find<GromaxChallenge_LevelLoader>(kLoader);
}

void OpenTickTock(SeriesApp& app, int levels = 12) {
    RegisterTickTockChallengeScene();
    challenges::testing::RegisterFrameTestLevels(false, 1, levels);
    app.OpenGame(kTickTockChallengeScene, GameType::Challenge);
}

void OpenGromax(SeriesApp& app) {
    RegisterGromaxChallengeScene();
    challenges::testing::RegisterFrameTestLevels(true, 1, 5);
    app.OpenGame(kGromaxChallengeScene, GameType::Challenge);
}

// The level shown is won (or lost), then the popup has had its half second.
void EndLevel(SeriesApp& app, bool win) {
    app.TapWorld(win ? kWinTap : kLoseTap);
    app.StepSeconds(0.6);
}

// Won, then on to the next level through the popup; its countdown over.
bool WinAndGoOn(SeriesApp& app) {
    EndLevel(app, true);
    const int plays = app.Hub().Count("OnNewGame");
    return app.PressPopup("NextLevelButton") && app.WaitForPlay(plays);
}

TEST(TickTockSeries, RandomLevelsLeaveOutTheRecentOnesAndTheCountGoesOn) {
    SeriesApp app;
    OpenTickTock(app);
    ASSERT_TRUE(app.PressPlay());
    auto* loader = TickTock(app);
    std::vector<int> shown = {ShownLevel(loader)};
    EXPECT_EQ(app.ReadText(kLevelLabel), "Level 1");
    for (int i = 2; i <= 30; ++i) {
        ASSERT_TRUE(WinAndGoOn(app)) << "load " << i;
        shown.push_back(ShownLevel(loader));
        EXPECT_EQ(app.ReadText(kLevelLabel), "Level " + std::to_string(i));
        EXPECT_FALSE(app.PopupShows());
    }
    // Any ten loads in a row are ten different templates, and the recent list holds the
    // last nine, newest last.
    for (size_t i = 0; i + 10 <= shown.size(); ++i) {
        std::set<int> ten(shown.begin() + static_cast<long>(i),
                          shown.begin() + static_cast<long>(i) + 10);
        EXPECT_EQ(ten.size(), 10u) << "loads " << i + 1 << " to " << i + 10;
    }
    EXPECT_EQ(loader->RecentLevelList, std::vector<int>(shown.end() - 9, shown.end()));
    // One countdown per load; each next level's "play_" before the "gameover_" of the one
    // it follows (the full-screen request answers inside the call).
    EXPECT_EQ(app.Hub().Count("OnStartCountdown"), 30);
    const auto names = app.Analytics().Names();
    const auto play = std::find(names.rbegin(), names.rend(), "play_TickTockChallenge");
    const auto over = std::find(names.rbegin(), names.rend(), "gameover_TickTockChallenge");
    EXPECT_TRUE(play != names.rend() && over != names.rend() && over < play);
    EXPECT_FALSE(app.HasError()) << app.LogText();
}

TEST(TickTockSeries, ThePopupShowsHalfASecondAfterTheResultWithTheButtonsOfIt) {
    SeriesApp app;
    OpenTickTock(app);
    ASSERT_TRUE(app.PressPlay());
    struct Case {
        bool Win;
        bool Next, TryAgain, Menu;
        const char* Sound;
    };
    for (const Case& c :
         {Case{true, true, false, false, "Win"}, Case{false, false, true, true, "Lose"}}) {
        SCOPED_TRACE(c.Win ? "win" : "loss");
        const int sounds = app.CountSound(c.Sound);
        app.TapWorld(c.Win ? kWinTap : kLoseTap);
        EXPECT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), 1);
        app.StepSeconds(0.4);
        EXPECT_FALSE(app.PopupShows());
        app.StepSeconds(0.15);
        ASSERT_TRUE(app.PopupShows());
        EXPECT_EQ(app.PopupOffers("NextLevelButton"), c.Next);
        EXPECT_EQ(app.PopupOffers("TryAgainButton"), c.TryAgain);
        EXPECT_EQ(app.PopupOffers("SkipButton"), c.Menu);
        EXPECT_EQ(app.Shows("ChallengeFrame/EndGame/SelfPopup/Card/WinEffect"), c.Win);
        EXPECT_EQ(app.Shows("ChallengeFrame/EndGame/SelfPopup/Card/LoseEffect"), !c.Win);
        EXPECT_EQ(app.CountSound(c.Sound), sounds + 1);
        if (c.Win) {
            const int plays = app.Hub().Count("OnNewGame");
            ASSERT_TRUE(app.PressPopup("NextLevelButton"));
            ASSERT_TRUE(app.WaitForPlay(plays));
            app.Hub().Clear();
        }
    }
}

// Try again through a rewarded video: granted, the same template comes again as a fresh
// copy under the same number (and fills two places of the recent list); any other answer
// leaves the popup up with its buttons usable again.
TEST(TickTockSeries, TryAgainReloadsTheSameLevelOnlyAfterAGrantedVideo) {
    using Outcome = services::testing::FakeAdMediation::Outcome;
    struct Case {
        const char* Name;
        bool Available;
        Outcome Show;
        bool Revived;
    };
    const Case cases[] = {
        {"granted", true, Outcome::RewardThenClose, true},
        {"no video ready", false, Outcome::RewardThenClose, false},
        {"closed before the reward", true, Outcome::CloseWithoutReward, false},
        {"the show failed", true, Outcome::ShowFailed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SeriesApp app;
        OpenTickTock(app);
        ASSERT_TRUE(app.PressPlay());
        ASSERT_TRUE(WinAndGoOn(app));
        auto* loader = TickTock(app);
        const int number = ShownLevel(loader);
        engine::GameObject* before = loader->CurrentMiniLevel->gameObject();
        EndLevel(app, false);
        app.Ads().Available = c.Available;
        app.Ads().ShowOutcome = c.Show;
        const int plays = app.Hub().Count("OnNewGame");
        ASSERT_TRUE(app.PressPopup("TryAgainButton"));
        app.StepSeconds(2);  // past the facade's wait for a late reward after a close
        EXPECT_EQ(app.Hub().Count("OnRevive"), c.Revived ? 1 : 0);
        if (c.Revived) {
            ASSERT_TRUE(app.WaitForPlay(plays));
            EXPECT_FALSE(app.PopupShows());
            EXPECT_EQ(ShownLevel(loader), number);
            EXPECT_NE(loader->CurrentMiniLevel->gameObject(), before);
            EXPECT_EQ(app.ReadText(kLevelLabel), "Level 2");
            ASSERT_GE(loader->RecentLevelList.size(), 2u);
            EXPECT_EQ(loader->RecentLevelList.back(), number);
            EXPECT_EQ(loader->RecentLevelList[loader->RecentLevelList.size() - 2], number);
            EXPECT_TRUE(app.Ads().Shows.back() == "TickTockChallenge_TryAgain");
        } else {
            EXPECT_TRUE(app.PopupShows());
            EXPECT_TRUE(app.Find<engine::Button>(challenges::testing::kPopupCard + "TryAgainButton")
                            ->Interactable);
            EXPECT_TRUE(app.Find<engine::Button>(challenges::testing::kPopupCard + "SkipButton")
                            ->Interactable);
            EXPECT_EQ(ShownLevel(loader), number);
        }
    }
}

TEST(TickTockSeries, BackToTheMenuLeavesTheLevelIdleAndPlayStartsTheCountAgain) {
    SeriesApp app;
    OpenTickTock(app);
    ASSERT_TRUE(app.PressPlay());
    ASSERT_TRUE(WinAndGoOn(app));
    ASSERT_TRUE(WinAndGoOn(app));
    EXPECT_EQ(app.ReadText(kLevelLabel), "Level 3");
    auto* loader = TickTock(app);
    engine::Ref<engine::GameObject> idle(loader->CurrentMiniLevel->gameObject());
    EndLevel(app, false);
    ASSERT_TRUE(app.PressPopup("SkipButton"));
    EXPECT_EQ(app.Hub().Count("OnShowMiniMenu"), 1);
    EXPECT_FALSE(app.PopupShows());
    EXPECT_TRUE(app.Shows("GameShell/MainMenu"));
    EXPECT_TRUE(app.Analytics().Has("gameover_TickTockChallenge"));
    app.StepSeconds(1);
    ASSERT_TRUE(idle);
    EXPECT_EQ(loader->CurrentMiniLevel->gameObject(), idle.Get());

    const std::vector<int> recent = loader->RecentLevelList;
    ASSERT_TRUE(app.PressPlay());
    EXPECT_EQ(app.ReadText(kLevelLabel), "Level 1");
    EXPECT_FALSE(idle);
    EXPECT_EQ(std::count(recent.begin(), recent.end(), ShownLevel(loader)), 0);
    EXPECT_EQ(loader->RecentLevelList.size(), recent.size() + 1);
    EXPECT_EQ(app.Hub().Count("OnStartCountdown"), 4);
}

TEST(TickTockSeries, NextLevelOfflineOpensTheNoInternetPopupAndTheEndPopupStays) {
    SeriesApp app;
    OpenTickTock(app);
    ASSERT_TRUE(app.PressPlay());
    EndLevel(app, true);
    app.Reachability().Reachability = engine::NetworkReachability::NotReachable;
    ASSERT_TRUE(app.PressPopup("NextLevelButton"));
    EXPECT_EQ(app.Hub().Count("OnShowNoInternetPopup"), 1);
    EXPECT_TRUE(app.Shows("GameShell/NoInternet/SelfPopup"));
    EXPECT_TRUE(app.PopupShows());
    EXPECT_TRUE(app.Find<engine::Button>(challenges::testing::kPopupCard + "NextLevelButton")
                    ->Interactable);
    EXPECT_EQ(app.Hub().Count("OnStartCountdown"), 1);
    EXPECT_FALSE(app.Analytics().Has("gameover_TickTockChallenge"));
}

TEST(TickTockSeries, APickedLevelIsLevelOneAndTheRandomChoicesThatFollowAvoidIt) {
    SeriesApp app;
    OpenTickTock(app);
    // What the level list raises: its button leaves the menu, a card picks a level.
    framework::Hub()->OnShowPanel.Raise(framework::PanelType::HardModeSelection);
    GameManager_TickTockChallenge::Instance()->OnSelectMiniGameFromScroll.Raise(7);
    ASSERT_TRUE(app.WaitForPlay(0));
    auto* loader = TickTock(app);
    EXPECT_EQ(ShownLevel(loader), 7);
    EXPECT_EQ(app.ReadText(kLevelLabel), "Level 1");
    EXPECT_EQ(loader->RecentLevelList, std::vector<int>{7});
    for (int i = 2; i <= 9; ++i) {
        ASSERT_TRUE(WinAndGoOn(app));
        EXPECT_NE(ShownLevel(loader), 7) << "load " << i;
    }
    // Opening the list removes the level shown.
    GameManager_TickTockChallenge::Instance()->OnShowMiniGameList.Raise();
    app.Step();
    EXPECT_FALSE(loader->CurrentMiniLevel);
}

// A series shorter than the recent list still finds a level every time, from all of
// them; templates beyond the ones there are are logged once each and never shown.
TEST(TickTockSeries, AShortSeriesPicksFromAllLevelsAndMissingTemplatesAreSkipped) {
    struct Case {
        const char* Name;
        int Total;
        std::set<int> Allowed;
    };
    for (const Case& c : {Case{"three templates", 3, {1, 2, 3}}, Case{"two missing", 14, {}}}) {
        SCOPED_TRACE(c.Name);
        SeriesApp app;
        OpenTickTock(app);
        TickTock(app)->TotalLevel = c.Total;
        ASSERT_TRUE(app.PressPlay());
        std::set<int> seen = {ShownLevel(TickTock(app))};
        for (int i = 0; i < 24; ++i) {
            ASSERT_TRUE(WinAndGoOn(app));
            seen.insert(ShownLevel(TickTock(app)));
        }
        EXPECT_EQ(app.ReadText(kLevelLabel), "Level 25");
        if (!c.Allowed.empty()) {
            EXPECT_EQ(seen, c.Allowed);
            EXPECT_FALSE(app.HasError());
        } else {
            EXPECT_EQ(seen.count(13) + seen.count(14), 0u);
            EXPECT_EQ(app.CountLog("TiktokChallenge/Level_13"), 1);
            EXPECT_EQ(app.CountLog("TiktokChallenge/Level_14"), 1);
        }
    }
}

// The skip button through the ads facade: no video only clicks; a video stops game time
// while it shows, and the answer always sets it going again, on to the next level after a
// granted one.
TEST(TickTockSeries, TheSkipButtonGoesOnAfterAGrantedVideoAndTimeAlwaysResumes) {
    using Outcome = services::testing::FakeAdMediation::Outcome;
    struct Case {
        const char* Name;
        bool Available;
        Outcome Show;
        bool Skipped;
    };
    const Case cases[] = {
        {"no video ready", false, Outcome::Manual, false},
        {"granted", true, Outcome::RewardThenClose, true},
        {"closed before the reward", true, Outcome::CloseWithoutReward, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SeriesApp app;
        app.Ads().Available = c.Available;
        OpenTickTock(app);
        ASSERT_TRUE(app.PressPlay());
        auto* skip = app.Find<TickTockChallenge_SkipLevel>(kSkipButton);
        EXPECT_EQ(skip->IsRewardAvailable, c.Available);
        EXPECT_EQ(skip->AdsAvailableNoti->GetColor(),
                  c.Available ? engine::Color::white() : skip->DisableColor);
        app.Ads().ShowOutcome = c.Show;
        engine::Ref<engine::GameObject> level(TickTock(app)->CurrentMiniLevel->gameObject());
        const int clicks = app.CountSound("ButtonClick");
        ASSERT_TRUE(app.ClickButton(kSkipButton));
        EXPECT_EQ(app.CountSound("ButtonClick"), clicks + 1);
        app.StepSeconds(2);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(app.Hub().Count("OnStartCountdown"), c.Skipped ? 2 : 1);
        EXPECT_EQ(static_cast<bool>(level), !c.Skipped);
        if (c.Available) {
            EXPECT_EQ(app.Ads().Shows.back(), "TikTockChallenge_SkipLevel");
        }
        EXPECT_FALSE(app.Analytics().Has("gameover_TickTockChallenge"));
    }
}

TEST(TickTockSeries, GameTimeStandsStillWhileTheSkipVideoShowsAndTheTintFollowsAvailability) {
    SeriesApp app;
    app.Ads().Available = false;
    OpenTickTock(app);
    ASSERT_TRUE(app.PressPlay());
    auto* skip = app.Find<TickTockChallenge_SkipLevel>(kSkipButton);
    EXPECT_FALSE(skip->IsRewardAvailable);
    app.Ads().Available = true;
    app.Ads().RaiseAvailable();
    app.Step();
    EXPECT_TRUE(skip->IsRewardAvailable);
    EXPECT_EQ(skip->AdsAvailableNoti->GetColor(), engine::Color::white());

    app.Ads().ShowOutcome = services::testing::FakeAdMediation::Outcome::Manual;
    ASSERT_TRUE(app.ClickButton(kSkipButton));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const double game = engine::Time::NowPrecise();
    app.StepSeconds(1);
    EXPECT_EQ(engine::Time::NowPrecise(), game);
    app.Ads().RaiseOpened();
    app.Ads().RaiseRewarded("TikTockChallenge_SkipLevel");
    app.Ads().RaiseClosed();
    app.Step();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(app.Hub().Count("OnStartCountdown"), 2);
}

// The skip button pressed in the half second between a level's result and its popup: the
// next level comes, and the popup about the old one never shows over it.
TEST(TickTockSeries, ASkipBeforeThePopupShowsLeavesNoPopupOverTheNextLevel) {
    SeriesApp app;
    OpenTickTock(app);
    ASSERT_TRUE(app.PressPlay());
    app.TapWorld(kLoseTap);
    ASSERT_TRUE(app.ClickButton(kSkipButton));
    app.StepSeconds(1.5);
    EXPECT_EQ(app.Hub().Count("OnStartCountdown"), 2);
    EXPECT_FALSE(app.PopupShows());
}

TEST(GromaxSeries, LevelsComeInOrderARetryRepeatsOneAndHomeFollowsTheLast) {
    SeriesApp app;
    OpenGromax(app);
    app.Reachability().Reachability = engine::NetworkReachability::NotReachable;  // not asked
    ASSERT_TRUE(app.PressPlay());
    auto* loader = Gromax(app);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ShownLevel(loader), n);
        EXPECT_EQ(app.ReadText(kLevelLabel), "Level " + std::to_string(n));
        app.TapWorld(kWinTap);  // the first press starts a Gromax level
        if (n == 3) {
            EndLevel(app, false);
            const int plays = app.Hub().Count("OnNewGame");
            ASSERT_TRUE(app.PressPopup("TryAgainButton"));
            ASSERT_TRUE(app.WaitForPlay(plays));
            EXPECT_EQ(ShownLevel(loader), 3);
            EXPECT_EQ(app.ReadText(kLevelLabel), "Level 3");
            app.TapWorld(kWinTap);
        }
        EndLevel(app, true);
        const int plays = app.Hub().Count("OnNewGame");
        ASSERT_TRUE(app.PressPopup("NextLevelButton"));
        if (n < 5) {
            ASSERT_TRUE(app.WaitForPlay(plays));
        }
    }
    app.Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, framework::GameConfig::HOME_SCENE);
    EXPECT_EQ(app.Hub().Count("OnShowNoInternetPopup"), 0);
    EXPECT_EQ(app.Hub().Count("OnStartCountdown"), 6);
}

TEST(GromaxSeries, MissingTemplatesAreLoggedAndTheSeriesGoesOnToTheNextLevel) {
    SeriesApp app;
    OpenGromax(app);
    challenges::testing::RegisterFrameTestLevels(true, 6, 6);
    challenges::testing::RegisterFrameTestLevels(true, 8, 8);
    Gromax(app)->TotalLevel = 9;
    ASSERT_TRUE(app.PressPlay());
    std::vector<int> shown;
    for (int i = 0; i < 7; ++i) {
        shown.push_back(ShownLevel(Gromax(app)));
        app.TapWorld(kWinTap);
        EndLevel(app, true);
        ASSERT_TRUE(app.PressPopup("NextLevelButton"));
        if (i < 6) {
            ASSERT_TRUE(app.WaitForPlay(app.Hub().Count("OnNewGame")));
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 8}));
    EXPECT_EQ(app.CountLog("GromaxChallenge/Level_7"), 1);
    EXPECT_EQ(app.CountLog("GromaxChallenge/Level_9"), 1);
    app.Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, framework::GameConfig::HOME_SCENE);
}

// The tap source turns presses on the play area into world positions: a second finger
// starts again, the first lift stops for all, and while touching the primary pointer's
// place is reported every frame.
TEST(TapSource, PressesBecomeWorldPositionsAndFingersAreNotToldApart) {
    SeriesApp app;
    OpenTickTock(app);
    ASSERT_TRUE(app.PressPlay());
    auto* tap = TickTockChallenge_TapController::Instance();
    ASSERT_NE(tap, nullptr);
    EXPECT_FLOAT_EQ(tap->CameraRatio, 10.0f / 1920.0f);
    std::vector<std::string> trace;
    engine::GameObject* owner = engine::GameObject::Create("Listener");
    tap->OnStartTouching.Add(owner, [&](engine::Vector2 p) {
        trace.push_back(engine::Format("start {0:.2f} {1:.2f}", p.x, p.y));
    });
    tap->OnTouching.Add(owner, [&](engine::Vector2 p) {
        trace.push_back(engine::Format("touch {0:.2f} {1:.2f}", p.x, p.y));
    });
    tap->OnStopTouching.Add(owner, [&]() { trace.push_back("stop"); });
    app.Touch(1).Down(540 + 192, 960);
    app.Step();
    app.Touch(1).MoveTo(540, 960 - 384);
    app.Step();
    app.Touch(2).Down(540 - 96, 960 + 192);
    app.Step();
    app.Touch(2).Up();
    app.Step();
    app.Step();
    app.Touch(1).Up();
    app.Step();
    const std::vector<std::string> expected = {"start 1.00 0.00",
                                               "touch 1.00 0.00",
                                               "touch 0.00 -2.00",
                                               "start -0.50 1.00",
                                               "touch 0.00 -2.00",
                                               "stop",
                                               "stop"};
    EXPECT_EQ(trace, expected);
    EXPECT_FALSE(tap->IsTouching);
    EXPECT_EQ(tap->IntialTouchPos, engine::Vector2(-0.5f, 1.0f));
}

TEST(TapSource, APressBeforeTheScreenIsMeasuredGivesTheOrigin) {
    SeriesApp app;
    engine::SceneMaker().Camera();
    engine::GameObject* go = engine::GameObject::CreateUI("Tap");
    auto* tap = go->AddComponent<TickTockChallenge_TapController>();
    EXPECT_EQ(tap->GetPositionFromMousePos({900, 100}), engine::Vector2(0, 0));
    app.Step(2);
    EXPECT_EQ(tap->GetPositionFromMousePos({900, 100}),
              engine::Vector2(360, -860) * (10.0f / 1920));
}

// A retry makes the new copy of a level while the old one is still there, to go at the end
// of the frame: the new copy's parts use the new copy's manager, the old copy can no
// longer answer with a result, and a second live copy takes no part.
class CopyManager : public ChallengeLevelManager<CopyManager> {};
class CopyPart : public engine::Component {
  public:
    CopyManager* Manager = nullptr;
    void Start() override { Manager = CopyManager::Of(this); }
};

TEST(LevelManager, EachCopyOfALevelUsesItsOwnManagerAcrossARetry) {
    SeriesApp app;
    const engine::Prefab level{
        "Copy", [](engine::Transform* parent) {
            engine::GameObject* root = engine::GameObject::CreateUI("Copy", parent);
            root->AddComponent<CopyManager>();
            engine::GameObject::CreateUI("Part", root->transform())->AddComponent<CopyPart>();
            return root;
        }};
    engine::GameObject* holder = engine::GameObject::CreateUI("Holder");
    engine::Ref<engine::GameObject> first(engine::Instantiate(level, holder->transform()));
    app.Step();
    CopyPart* firstPart = first->GetComponentInChildren<CopyPart>();
    ASSERT_EQ(firstPart->Manager, first->GetComponent<CopyManager>());

    // The retry: the old copy goes, the new one is made, in one frame.
    engine::Destroy(first.Get());
    engine::Ref<engine::GameObject> second(engine::Instantiate(level, holder->transform()));
    bool ended = false;
    EXPECT_FALSE(RaiseLevelResultOnce(firstPart, ended, framework::SinglePlayerWinEnum::Win));
    EXPECT_FALSE(ended);
    ASSERT_TRUE(second->GetComponent<CopyManager>());
    EXPECT_EQ(CopyManager::Instance(), second->GetComponent<CopyManager>());
    app.Step();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetComponentInChildren<CopyPart>()->Manager,
              second->GetComponent<CopyManager>());

    // A copy made while another lives destroys itself.
    engine::Ref<engine::GameObject> third(engine::Instantiate(level, holder->transform()));
    app.Step();
    EXPECT_FALSE(third);
    EXPECT_EQ(CopyManager::Instance(), second->GetComponent<CopyManager>());
}

}  // namespace
