// Remote configuration's start-up and its one outcome per run, and the local reminders
// cancelled and scheduled again at every start, with the notification permission where
// the system asks for one.
#include <gtest/gtest.h>

#include "engine/settings.h"
#include "engine/time.h"
#include "framework/log_manager.h"
#include "shell/firebase_remote_config.h"
#include "shell/notification_manager.h"
#include "shell/scenes.h"
#include "shell/testing/shell_test_app.h"

namespace shell {
namespace {

using framework::FirebaseManager;
using services::DependencyStatus;
using services::FetchFailureReason;
using services::LastFetchStatus;
using services::NotificationStatus;
using services::PermissionStatus;
using testing::ShellTestApp;

// One way the start can go: what the services answer, and whether the fetched values should be
// taken over.
struct FetchCase {
    const char* Name;
    DependencyStatus Dependencies;
    services::ConfigInfo Info;
    bool Success;
    const char* Log;  // "" : none of the fetch's lines
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const FetchCase& c, std::ostream* os) {
    *os << c.Name;
}
class RemoteConfigStart : public ::testing::TestWithParam<FetchCase> {};

// Runs the whole start for each case. The remote values are scripted even where the fetch should
// fail, so a manager that copied them regardless of the outcome would be caught by the checks at
// the end.
TEST_P(RemoteConfigStart, RaisesOneOutcomeAndCopiesTheValuesOnlyOnSuccess) {
    const FetchCase& c = GetParam();
    ShellTestApp app;
    app.RemoteConfig().Dependencies = c.Dependencies;
    app.RemoteConfig().InfoAfterFetch = c.Info;
    // Each value differs from what the manager reports without a fetch (61 against 11, true
    // against false, false against true, 0 against 1), so every one shows whether it was copied.
    app.RemoteConfig().Remote = {
        {"app_version", 61}, {"CMP", true}, {"hard_force_update", false}, {"is_show_aoa", 0}};
    app.BuildShellManagers(ShellTestApp::TestGames(2));
    app.Step();                                         // the managers start
    EXPECT_EQ(app.RemoteConfig().DependencyChecks, 0);  // one frame later
    app.Step(5);
    EXPECT_EQ(app.RemoteConfig().Defaults, FirebaseRemoteConfig::DefaultValues());
    // Expected in every case, so the user id must reach analytics even when the dependencies are
    // missing.
    EXPECT_EQ(app.Analytics().UserIds, std::vector<std::string>{app.SdkCalls().Id});
    bool ready = c.Dependencies == DependencyStatus::Available;
    EXPECT_EQ(FirebaseManager::Instance()->firebaseIsReady, ready);
    // Without its dependencies the manager must not fetch at all; with them it fetches once.
    EXPECT_EQ(app.RemoteConfig().Fetches, ready ? 1 : 0);
    if (ready) {
        // An expiration of 0 asks for fresh values rather than cached ones.
        EXPECT_EQ(app.RemoteConfig().CacheExpirations, std::vector<double>{0});
    }
    // Exactly one outcome, whatever happens later.
    app.Step(30);
    // Each comparison adds 0 or 1, so these are totals over the whole run, and a second outcome in
    // a later frame would make a count 2.
    int successes = 0, failures = 0;
    for (const auto& e : app.Hub().Events) {
        successes += e.Name == "OnFetchRemoteConfigSuccess";
        failures += e.Name == "OnFetchRemoteConfigFail";
    }
    EXPECT_EQ(successes, c.Success ? 1 : 0);
    EXPECT_EQ(failures, c.Success ? 0 : 1);
    EXPECT_EQ(FirebaseManager::StoreVersion(), c.Success ? 61 : 11);
    EXPECT_EQ(FirebaseManager::IsShowCMP(), c.Success);
    // Negated because the fetched value is false: success turns the flag off, failure leaves it
    // on.
    EXPECT_EQ(FirebaseManager::HardForceUpdate(), !c.Success);
    EXPECT_EQ(FirebaseManager::IsShowAOA(), c.Success ? 0 : 1);
    // Checks both directions: the case's own line must be in the log and the other three must not.
    // With an empty Log all four must be absent. The std::string makes this a comparison of text,
    // not of pointers.
    for (const char* line : {"Fetch throttled until ", "Fetch failed for unknown reason",
                             "Latest Fetch call still pending.", "dependencies: "})
        EXPECT_EQ(app.HasLog(line), std::string(c.Log) == line) << line;
}

// Also used by the case with missing dependencies, where it must have no effect because no fetch
// takes place.
const services::ConfigInfo kSuccess{LastFetchStatus::Success, FetchFailureReason::Invalid, 0, ""};
// Covers success, missing dependencies, and each fetch result that must count as a failure. A
// fetch that is still pending is a failure too, even though its task completes. The last argument
// turns the case's name into the test's suffix, so names must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RemoteConfigStart,
    ::testing::Values(FetchCase{"Fetched", DependencyStatus::Available, kSuccess, true, ""},
                      FetchCase{"DependenciesMissing", DependencyStatus::Missing, kSuccess, false,
                                "dependencies: "},
                      FetchCase{
                          "Throttled",
                          DependencyStatus::Available,
                          {LastFetchStatus::Failure, FetchFailureReason::Throttled, 1767225600, ""},
                          false,
                          "Fetch throttled until "},
                      FetchCase{"FailedWithError",
                                DependencyStatus::Available,
                                {LastFetchStatus::Failure, FetchFailureReason::Error, 0, "500"},
                                false,
                                "Fetch failed for unknown reason"},
                      FetchCase{"FailedWithoutReason",
                                DependencyStatus::Available,
                                {LastFetchStatus::Failure, FetchFailureReason::Invalid, 0, ""},
                                false,
                                ""},
                      FetchCase{"StillPending",
                                DependencyStatus::Available,
                                {LastFetchStatus::Pending, FetchFailureReason::Invalid, 0, ""},
                                false,
                                "Latest Fetch call still pending."}),
    [](const auto& info) { return std::string(info.param.Name); });

// The three values fail in different ways: 1e30 is far outside the range, 1099511627776 is 2 to
// the power 40 and too big for 32 bits, and 61.5 has a fraction.
TEST(RemoteConfigValues, AnAppVersionThatDoesNotFitAnIntIsReadAsNoVersion) {
    // Never INT_MIN or a wrapped number: a version that does not fit reads as 0.
    for (const engine::Json& bad :
         {engine::Json(1e30), engine::Json(1099511627776LL), engine::Json(61.5)}) {
        ShellTestApp app;
        app.RemoteConfig().InfoAfterFetch = kSuccess;
        app.RemoteConfig().Remote = {{"app_version", bad}};
        app.BuildShellManagers(ShellTestApp::TestGames(2));
        app.Step(36);
        // The 0 differs from the 11 that a failed fetch leaves, so the fetched value was looked
        // at. Cutting 2 to the power 40 down to 32 bits would also give 0, which is why the log
        // line is checked as well.
        EXPECT_EQ(FirebaseManager::StoreVersion(), 0) << bad.dump();
        EXPECT_TRUE(app.HasLog("not a whole number that fits")) << bad.dump();
    }
}

// The two LogEvent overloads behave differently here: the one taking a name reaches analytics
// although the dependencies are disabled, while the one taking a record is dropped.
TEST(RemoteConfigStart, RecordsAreDroppedUntilTheServicesAreReadyWhilePlainEventsGoOut) {
    ShellTestApp app;
    app.RemoteConfig().Dependencies = DependencyStatus::Disabled;
    app.BuildShellManagers(ShellTestApp::TestGames(2));
    app.Step(10);
    framework::FirebaseManager::LogEvent("plain_event");
    framework::FirebaseManager::LogEvent(framework::AdsReward(
        framework::AdsReward::Status_Result::Ads_Reward_Show, std::string("Duel1_Revive")));
    EXPECT_TRUE(app.Analytics().Has("plain_event"));
    EXPECT_FALSE(app.Analytics().Has("Ads_Reward"));
}

// ---- reminders ------------------------------------------------------------------------------

using Clock = services::NotificationClock;

// Anything that influences the start, such as the API level, the stored answer or forced statuses,
// has to be set before this call. The fake keeps a permission request pending for two reads by
// default, so fewer frames could end before the answer.
void StartApp(ShellTestApp& app) {
    app.BuildShellManagers(ShellTestApp::TestGames(2));
    app.Step(8);  // the permission question takes a few frames
}

// Negative if the second time is earlier. A gap of 259200 seconds gives 259200 / 86400 = 3 days.
double DaysFrom(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count() / 86400.0;
}

// Starts the app twice and compares the full list of calls each time, so an extra, missing or
// reordered call fails the test. The reminders are sent rather than updated because the cancel
// empties the fake's schedule, after which it reports their status as Unknown.
TEST(Reminders, EveryStartCancelsAndSchedulesOneThreeAndSevenDaysLater) {
    ShellTestApp app;
    app.Platform().Level = 32;
    // Taken before the start, so the fire times can only be a little more than whole days away
    // from it.
    auto before = Clock::now();
    StartApp(app);
    auto& n = app.Notifications();
    EXPECT_EQ(n.PermissionRequests, 0);
    EXPECT_EQ(n.Calls, (std::vector<std::string>{"initialize", "channel LocalPush", "cancel all",
                                                 "send 10001", "send 10002", "send 10003"}));
    ASSERT_EQ(n.Channels.size(), 1u);
    const services::NotificationChannel& ch = n.Channels[0];
    EXPECT_EQ(ch.Name, "Default Channel");
    EXPECT_EQ(ch.Description, "Generic notifications");
    EXPECT_EQ(ch.Importance, 3);
    EXPECT_TRUE(ch.CanShowBadge && ch.EnableVibration);
    EXPECT_FALSE(ch.EnableLights || ch.CanBypassDnd);
    EXPECT_EQ(ch.LockScreenVisibility, services::NotificationChannel::LockScreen::Private);
    struct Expect {
        int Id;
        double Days;
        const char* Text;
    };
    for (const Expect& e : std::vector<Expect>{
             {10001, 1, "Yesterday, you beat bot several times, let's make new goals!"},
             {10002, 3, "Great mind-challenging are waiting for you \U0001F970"},
             {10003, 7, "We just update more game, let's explore \u2764"}}) {
        // Throws if the id was never scheduled, which fails the test.
        const auto& s = n.Schedule.at(e.Id);
        EXPECT_EQ(s.Channel, "LocalPush");
        EXPECT_EQ(s.Notification.Title, "duoplay");
        EXPECT_EQ(s.Notification.Text, e.Text);
        // A hundredth of a day is 864 seconds, ample room for a slow start yet far too little to
        // confuse one day with another.
        EXPECT_NEAR(DaysFrom(before, s.Notification.FireTime), e.Days, 0.01) << e.Id;
        EXPECT_TRUE(
            app.HasLog("[Notify] SendWithExplicitID " + std::to_string(e.Id) + ": " + e.Text));
    }
    EXPECT_TRUE(NotificationManager::Instance()->CanPushNotification);
    auto firstFire = n.Schedule.at(10001).Notification.FireTime;

    // The next start: cancelled and pushed back from the new start time.
    app.Restart();
    // The double lives on through the restart, so its list is emptied to compare the second start
    // alone. CancelAllCalls is not reset and therefore reaches 2.
    n.Calls.clear();
    StartApp(app);
    EXPECT_EQ(n.CancelAllCalls, 2);
    EXPECT_EQ(n.Calls, (std::vector<std::string>{"initialize", "channel LocalPush", "cancel all",
                                                 "send 10001", "send 10002", "send 10003"}));
    // Not strictly greater, because two starts may read the same clock value.
    EXPECT_GE(n.Schedule.at(10001).Notification.FireTime, firstFire);
}

// Forced statuses win over the fake's schedule, which the cancel has just emptied; without them
// all three ids would read as Unknown and be sent. Scheduled leads to an update, while Delivered
// and Unavailable are only logged and lead to no call.
TEST(Reminders, AStillScheduledOneIsUpdatedAndADeliveredOneIsLeftThisRun) {
    ShellTestApp app;
    auto& n = app.Notifications();
    n.ForcedStatus = {{10001, NotificationStatus::Scheduled},
                      {10002, NotificationStatus::Delivered},
                      {10003, NotificationStatus::Unavailable}};
    StartApp(app);
    EXPECT_EQ(n.Calls, (std::vector<std::string>{"initialize", "channel LocalPush", "cancel all",
                                                 "update 10001"}));
    EXPECT_TRUE(app.HasLog("[Notify] UpdateScheduled 10001: Yesterday"));
    EXPECT_TRUE(app.HasLog("[Notify] Status of 10002: Delivered"));
    EXPECT_TRUE(app.HasLog("[Notify] Status of 10003: Unavailable"));
}

// Stored is the remembered answer before the start and StoredAfter the one expected afterwards: 1
// for allowed, 2 for denied for good, 0 for nothing remembered.
struct PermissionCase {
    const char* Name;
    std::optional<int> ApiLevel;
    int Stored;
    PermissionStatus Answer;
    bool Asks;
    bool Schedules;
    int StoredAfter;
};
void PrintTo(const PermissionCase& c, std::ostream* os) {
    *os << c.Name;
}
class ReminderPermission : public ::testing::TestWithParam<PermissionCase> {};

// Checks three results of one start: whether the question was asked, whether all three reminders
// or none were scheduled, and what is remembered for the next start.
TEST_P(ReminderPermission, IsAskedOnceWhereTheSystemWantsIt) {
    const PermissionCase& c = GetParam();
    ShellTestApp app;
    app.Platform().Level = c.ApiLevel;
    app.Notifications().PermissionAnswer = c.Answer;
    // A 0 is not written, so those cases run with the key left alone; the read below falls back to
    // 0 as well.
    if (c.Stored) engine::Settings::SetInt("RequestPermissionKey", c.Stored);
    StartApp(app);
    EXPECT_EQ(app.Notifications().PermissionRequests, c.Asks ? 1 : 0);
    EXPECT_EQ(app.Notifications().Schedule.size(), c.Schedules ? 3u : 0u);
    EXPECT_EQ(engine::Settings::GetInt("RequestPermissionKey", 0), c.StoredAfter);
}

// In the rows that must not ask, the scripted answer contradicts the expected result, so a manager
// that asked anyway would be noticed. Level33DeniedBeforeForGood, for example, starts with 2 and
// would be told Allowed, yet must schedule nothing and keep the 2. Among the rows that ask,
// Allowed stores 1 and DeniedDontAskAgain stores 2, while Denied and NotificationsBlockedForApp
// leave 0, so no lasting answer is recorded.
INSTANTIATE_TEST_SUITE_P(
    Systems, ReminderPermission,
    ::testing::Values(
        PermissionCase{"Level32NeverAsks", 32, 0, PermissionStatus::Denied, false, true, 0},
        PermissionCase{"UnknownLevelCountsAsTen", std::nullopt, 0, PermissionStatus::Denied, false,
                       true, 0},
        PermissionCase{"Level33Allowed", 33, 0, PermissionStatus::Allowed, true, true, 1},
        PermissionCase{"Level33AllowedBefore", 33, 1, PermissionStatus::Denied, false, true, 1},
        PermissionCase{"Level33DeniedForGood", 33, 0, PermissionStatus::DeniedDontAskAgain, true,
                       false, 2},
        PermissionCase{"Level33DeniedBeforeForGood", 33, 2, PermissionStatus::Allowed, false, false,
                       2},
        PermissionCase{"Level33DeniedThisTime", 33, 0, PermissionStatus::Denied, true, false, 0},
        PermissionCase{"Level33Blocked", 33, 0, PermissionStatus::NotificationsBlockedForApp, true,
                       false, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Loading the first scene again creates a second manager while the first still exists. The first
// must remain the instance.
TEST(Reminders, ALaterCopyOfTheManagerDoesNothing) {
    ShellTestApp app;
    StartApp(app);
    NotificationManager* first = NotificationManager::Instance();
    app.LoadScene(kFirstScene);  // builds its managers again
    app.Step(8);
    EXPECT_EQ(NotificationManager::Instance(), first);
    // Still 1 after eight more frames: the copy must not cancel and reschedule the reminders
    // within the same run.
    EXPECT_EQ(app.Notifications().CancelAllCalls, 1);
}

}  // namespace
}  // namespace shell
