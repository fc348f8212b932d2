// Start-up from the first scene to "HomeScene": the loading screen's shortest time and
// its wait for the forced-update check, the update popup, and every path of the
// consent step with the answer it stores and hands to the ad mediation service.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "framework/log_manager.h"
#include "services/service_settings.h"
#include "shell/scenes.h"
#include "shell/testing/shell_test_app.h"

namespace shell {
namespace {

using testing::ShellTestApp;

// The first scene, opened as the app opens it, with a small list of test games; steps
// the frame in which its objects start.
void Launch(ShellTestApp& app) {
    // Only the managers and the first scene are set up here, so settings, remote configuration and
    // service errors must be arranged before this call.
    app.BuildManagers(ShellTestApp::TestGames(4));
    app.LoadScene(kFirstScene);
    app.Step();
}

// Returns the seconds from startedAt to the first OnFinishLoading, or -1 if it was not raised,
// which fails any comparison with a real duration.
double FinishedLoadingAfter(ShellTestApp& app, double startedAt) {
    const auto* e = app.Hub().First("OnFinishLoading");
    return e ? e->GameTime - startedAt : -1;
}

TEST(StartUp, TheLoadingLineCyclesForSixSecondsThenTheConsentStepRuns) {
    ShellTestApp app;
    // With consent already stored, no question holds up the way home once loading is over.
    engine::Settings::SetInt("GDPR", 1);
    Launch(app);
    double started = engine::Time::NowPrecise();
    EXPECT_EQ(app.ReadText("Canvas/LoadingText"), "Loading .");
    EXPECT_TRUE(app.Shows("Canvas/Logos/VelkorLogo"));
    EXPECT_FALSE(app.Shows("Canvas/Logos/GameLogo"));
    std::vector<std::string> lines;
    // Four half-second steps go once round the three lines and one further, which proves that the
    // index wraps from the last line to the first.
    for (int i = 0; i < 4; ++i) {
        app.StepSeconds(0.5);
        lines.push_back(app.ReadText("Canvas/LoadingText"));
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Loading ..", "Loading ...", "Loading .", "Loading .."}));
    // The remote configuration answered long ago; the screen stays its six seconds.
    EXPECT_EQ(app.Hub().Count("OnFetchRemoteConfigSuccess"), 1);
    // The update check is already done after two seconds, so only the minimum time keeps the
    // screen up.
    EXPECT_EQ(app.Hub().Count("OnFinishCheckingForceUpdate"), 1);
    EXPECT_EQ(app.Hub().Count("OnFinishLoading"), 0);
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnFinishLoading") == 1; }, 10));
    // The allowance is two and a half frames at 60 frames a second, about 0.04 seconds.
    EXPECT_NEAR(FinishedLoadingAfter(app, started), 6.0, 2.5 / 60);
    ASSERT_TRUE(app.StepUntilHome(1));
}

TEST(StartUp, ASlowUpdateCheckKeepsTheScreenToTheNextHalfSecond) {
    ShellTestApp app;
    engine::Settings::SetInt("GDPR", 2);
    // Holding the configuration back also holds back the update check, which runs only when the
    // fetch succeeds or fails.
    app.RemoteConfig().Hold = true;
    Launch(app);
    double started = engine::Time::NowPrecise();
    // The six-second minimum is well past by now, so the missing update check is all that keeps
    // loading from finishing.
    app.StepSeconds(8.2);
    EXPECT_EQ(app.Hub().Count("OnFinishLoading"), 0);
    // The configuration service answers late (its continuations come one at a time).
    while (app.RemoteConfig().HasHeld()) {
        app.RemoteConfig().Release();
        app.Step();
    }
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnFinishLoading") == 1; }, 2));
    // The line looks again every half second, and the first look after 8.2 seconds is at 8.5.
    EXPECT_NEAR(FinishedLoadingAfter(app, started), 8.5, 2.5 / 60);
    EXPECT_TRUE(app.StepUntilHome(1));
}

// AppVersion, Hard and FetchFails describe what the configuration service delivers; Popup and Skip
// say whether the popup and its skip button should then be visible.
struct UpdateCase {
    const char* Name;
    int AppVersion;
    bool Hard;
    bool FetchFails;
    bool Popup;
    bool Skip;
};
// GoogleTest finds this by its name and argument type, and prints the case's name in place of its
// raw bytes.
void PrintTo(const UpdateCase& c, std::ostream* os) {
    *os << c.Name;
}
class ForcedUpdate : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(ForcedUpdate, ANewerStoreVersionStopsLoadingUntilSkipped) {
    const UpdateCase& c = GetParam();
    ShellTestApp app;
    engine::Settings::SetInt("GDPR", 1);
    app.RemoteConfig().Remote = {{"app_version", c.AppVersion}, {"hard_force_update", c.Hard}};
    if (c.FetchFails)
        app.RemoteConfig().InfoAfterFetch = {services::LastFetchStatus::Failure,
                                             services::FetchFailureReason::Error, 0, "offline"};
    Launch(app);
    // Five seconds is long enough for the check to run and still short of the six-second minimum,
    // so loading cannot have ended in any of the cases.
    app.StepSeconds(5);
    const std::string popup = "Canvas/ForceUpdate/SelfPopup";
    EXPECT_EQ(app.Shows(popup), c.Popup);
    // A failed fetch keeps the version at 11 and ignores the 99 on offer. As 11 is below the app's
    // own 60, no popup appears.
    EXPECT_EQ(framework::FirebaseManager::StoreVersion(), c.FetchFails ? 11 : c.AppVersion);
    if (!c.Popup) {
        // With five of the six seconds gone, home must follow within about one more.
        EXPECT_TRUE(app.StepUntilHome(1));
        return;
    }
    EXPECT_EQ(app.Hub().Count("OnFinishLoading"), 0);
    EXPECT_EQ(app.Shows(popup + "/Card/SkipButton"), c.Skip);
    // Opening the store does not close the popup or finish the check, which is why the skip button
    // can still be tried afterwards.
    ASSERT_TRUE(app.ClickButton(popup + "/Card/DirectButton"));
    EXPECT_EQ(app.Browser().Opened,
              std::vector<std::string>{services::ServiceSettings::Current().StoreUrl});
    if (!c.Skip) {
        app.StepSeconds(20);  // a compulsory update keeps the player here
        EXPECT_EQ(app.ActiveScene(), kFirstScene);
        return;
    }
    ASSERT_TRUE(app.ClickButton(popup + "/Card/SkipButton"));
    EXPECT_FALSE(app.Shows(popup));
    // Skipping lowers the known store version from 61 to the app's own 60, so another check in
    // this run would find nothing newer.
    EXPECT_EQ(framework::FirebaseManager::StoreVersion(), 60);
    EXPECT_TRUE(app.StepUntilHome(2));
}

// The app's version is 60. An equal version passes even with the compulsory flag set, and 61
// brings up the popup, where the flag decides only whether it can be skipped.
INSTANTIATE_TEST_SUITE_P(
    Versions, ForcedUpdate,
    ::testing::Values(UpdateCase{"SameVersion", 60, true, false, false, false},
                      UpdateCase{"NewerCompulsory", 61, true, false, true, false},
                      UpdateCase{"NewerOptional", 61, false, false, true, true},
                      UpdateCase{"FetchFailedKeepsEleven", 99, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- consent ------------------------------------------------------------------------------

enum class Asker { Stored, Popup, Form, FormError };
// By says who is expected to supply the answer. Agrees is the player's choice and is used only
// when the popup or the form asks; for the other two it has no effect.
struct ConsentCase {
    const char* Name;
    int Stored;  // "GDPR" before the start
    bool CMP;
    Asker By;
    bool Agrees;
    int Expected;  // "GDPR" after
    const char* Event;
};
// Prints a failing case by its name, as for the update cases.
void PrintTo(const ConsentCase& c, std::ostream* os) {
    *os << c.Name;
}
class ConsentStep : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(ConsentStep, TheAnswerIsStoredPassedToTheMediationServiceAndHomeLoads) {
    const ConsentCase& c = GetParam();
    ShellTestApp app;
    // A 0 leaves the key unwritten, which is the state of a first launch.
    if (c.Stored) engine::Settings::SetInt("GDPR", c.Stored);
    app.RemoteConfig().Remote = {{"CMP", c.CMP}};
    // The fake service and its error are in place before launch, so the consent step meets the
    // failure on its first request.
    if (c.By == Asker::FormError)
        app.UseFakeConsentService().UpdateError = services::FormError{3, "no network"};
    Launch(app);
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnFinishLoading") == 1; }, 8));
    // The consent step starts from the end of loading, and two frames give it time to show its
    // popup or form.
    app.Step(2);
    const std::string popup = "Canvas/GDPRConsentPopup/SelfPopup";
    if (c.By == Asker::Popup) {
        EXPECT_TRUE(app.Shows(popup));
        EXPECT_FALSE(app.Shows("Canvas/LoadingText"));
    }
    // The log tells which way of asking was taken. A form that fails still counts as shown, and a
    // stored answer must log neither.
    EXPECT_EQ(app.HasLog("Show GDPR"), c.By == Asker::Popup);
    EXPECT_EQ(app.HasLog("Show CMP"), c.By == Asker::Form || c.By == Asker::FormError);
    // Only the popup and the form need a player. A stored answer and a failed form must reach home
    // with no input.
    switch (c.By) {
        case Asker::Popup:
            ASSERT_TRUE(app.ClickButton(popup + (c.Agrees ? "/Card/YesButton" : "/Card/NoButton")));
            break;
        case Asker::Form:
            ASSERT_TRUE(app.ConsentView().HasPending());
            app.ConsentView().Choose(c.Agrees);
            break;
        case Asker::Stored:
        case Asker::FormError:
            break;
    }
    ASSERT_TRUE(app.StepUntilHome(2));
    EXPECT_EQ(engine::Settings::GetInt("GDPR", 0), c.Expected);
    // The mediation service gets a yes only for a stored 1; a refusal and a failed form both leave
    // it at no.
    EXPECT_EQ(app.Ads().Consent, c.Expected == 1);
    EXPECT_EQ(app.Analytics().Count("yes_consent"), std::string(c.Event) == "yes_consent" ? 1 : 0);
    EXPECT_EQ(app.Analytics().Count("no_consent"), std::string(c.Event) == "no_consent" ? 1 : 0);

    // The answer survives a restart, and the next start asks nothing.
    app.Restart();
    // The first run may have logged that it asked, so the records are emptied; otherwise the
    // checks below would find those old lines.
    app.Analytics().Clear();
    app.ClearLogs();
    Launch(app);
    // Ten seconds covers the six-second loading screen, which a restart goes through again.
    ASSERT_TRUE(app.StepUntilHome(10));
    EXPECT_FALSE(app.HasLog("Show GDPR"));
    EXPECT_FALSE(app.HasLog("Show CMP"));
    EXPECT_EQ(engine::Settings::GetInt("GDPR", 0), c.Expected);
    EXPECT_EQ(app.Ads().Consent, c.Expected == 1);
}

// With nothing stored, CMP chooses between the form and the popup. StoredYes has CMP on and
// StoredNo has it off, to show that a stored answer comes before either.
INSTANTIATE_TEST_SUITE_P(
    Paths, ConsentStep,
    ::testing::Values(ConsentCase{"StoredYes", 1, true, Asker::Stored, false, 1, ""},
                      ConsentCase{"StoredNo", 2, false, Asker::Stored, true, 2, ""},
                      ConsentCase{"PopupYes", 0, false, Asker::Popup, true, 1, "yes_consent"},
                      ConsentCase{"PopupNo", 0, false, Asker::Popup, false, 2, "no_consent"},
                      // The form only says it finished: the player's recorded choice counts.
                      ConsentCase{"FormAgreed", 0, true, Asker::Form, true, 1, "yes_consent"},
                      ConsentCase{"FormDeclined", 0, true, Asker::Form, false, 2, "no_consent"},
                      ConsentCase{"FormErrorIsNo", 0, true, Asker::FormError, false, 2,
                                  "no_consent"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ConsentStep, APrivacyAndAWebsiteButtonOpenTheirPagesAndLeaveThePopupOpen) {
    ShellTestApp app;
    // Nothing is stored or configured first, so this launch ends at the consent popup.
    Launch(app);
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnFinishLoading") == 1; }, 8));
    app.Step(2);
    const std::string card = "Canvas/GDPRConsentPopup/SelfPopup/Card/";
    ASSERT_TRUE(app.ClickButton(card + "PrivacyButton"));
    ASSERT_TRUE(app.ClickButton(card + "WebsiteButton"));
    const auto& s = services::ServiceSettings::Current();
    EXPECT_EQ(app.Browser().Opened, (std::vector<std::string>{s.PrivacyPolicyUrl, s.WebsiteUrl}));
    EXPECT_TRUE(app.Shows("Canvas/GDPRConsentPopup/SelfPopup"));
    // Still 0: visiting either page does not count as an answer.
    EXPECT_EQ(engine::Settings::GetInt("GDPR", 0), 0);
    // Yes and No pressed by two fingers in one frame: the first answer is stored and
    // logged, and home loads once.
    int loads = 0;
    // The counter is added after the first scene has loaded, so it counts only what loads from
    // here on.
    engine::SceneManager::SceneLoaded().Add([&](std::string) { ++loads; });
    engine::Vector2 yes, no;
    ASSERT_TRUE(app.ScreenPointOf(card + "YesButton", yes));
    ASSERT_TRUE(app.ScreenPointOf(card + "NoButton", no));
    // Both fingers go down before the step, so the two presses are handled in the same frame, with
    // Yes as the first touch.
    app.Touch(1).Down(yes.x, yes.y);
    app.Touch(2).Down(no.x, no.y);
    app.Step();
    app.Touch(1).Up();
    app.Touch(2).Up();
    app.Step();
    EXPECT_EQ(engine::Settings::GetInt("GDPR", 0), 1);
    EXPECT_EQ(app.Analytics().Count("yes_consent"), 1);
    // The second press must leave no trace; had it been accepted, the stored answer would be 2 and
    // this event would have been logged.
    EXPECT_EQ(app.Analytics().Count("no_consent"), 0);
    EXPECT_TRUE(app.StepUntilHome(1));
    // Extra frames give a second load of home the chance to show up before the count is checked.
    app.Step(3);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(app.Ads().Consent);
}

}  // namespace
}  // namespace shell
