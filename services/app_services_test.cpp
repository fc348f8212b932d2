// The desktop stand-ins of remote configuration, local notifications and the store
// review: what they read from the data folder, what they keep there, and bad input.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "engine/files.h"
#include "engine/testing/test_app.h"
#include "services/json_lines.h"
#include "services/notifications.h"
#include "services/remote_config.h"
#include "services/review.h"
#include "services/service_settings.h"

namespace services {
namespace {

using engine::testing::TestApp;

// Task stays empty until the fetch answers, which tells "no answer yet" apart from a failed fetch.
struct Fetched {
    std::optional<TaskStatus> Task;
    bool Activated = false;
};

// Defaults, one fetch and its activation, stepping until the answers came.
Fetched FetchAndActivate(TestApp& app, LocalRemoteConfig& rc) {
    Fetched f;
    rc.FetchAsync(0, [&](TaskStatus t) {
        f.Task = t;
        // Activation is asked for whatever the fetch returned, so the failure tests also run it
        // after a failed fetch.
        rc.ActivateAsync([&](bool) { f.Activated = true; });
    });
    // Requests to the loopback server take real time.
    app.StepUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // A completed fetch is followed until its activation answers; another result ends the
            // wait at once.
            return f.Activated || (f.Task && *f.Task != TaskStatus::Completed);
        },
        20);
    return f;
}

void WriteConfigFile(const std::string& text) {
    engine::Files::MakeDirs(ServiceFilePath(""));
    // ASSERT_TRUE returns from the function it stands in, so this helper must return void, and a
    // failure here leaves the helper but not the calling test.
    ASSERT_TRUE(engine::Files::WriteAtomic(LocalRemoteConfig::FilePath(), text));
}

TEST(LocalRemoteConfig, DefaultsStandUntilAFileOverridesThem) {
    TestApp app;
    auto rc = std::make_shared<LocalRemoteConfig>();
    rc->SetDefaults({{"app_version", 60}, {"CMP", false}, {"hard_force_update", true}});
    std::optional<DependencyStatus> deps;
    rc->CheckAndFixDependencies([&](DependencyStatus s) { deps = s; });
    EXPECT_FALSE(deps);  // answers come after the call returns
    app.Step();
    EXPECT_EQ(deps, DependencyStatus::Available);

    // No file: the fetch succeeds and the defaults stand.
    Fetched f = FetchAndActivate(app, *rc);
    EXPECT_EQ(f.Task, TaskStatus::Completed);
    EXPECT_EQ(rc->Info().LastFetch, LastFetchStatus::Success);
    EXPECT_EQ(rc->GetValue("app_version").LongValue(), 60);
    EXPECT_TRUE(rc->GetValue("hard_force_update").BooleanValue());

    // Each value has another JSON type than its default: text for a number, text for a flag, a
    // number for a flag. The reads below must convert what the file holds, whatever type the
    // default had.
    WriteConfigFile(R"({"app_version": "61", "CMP": "true", "hard_force_update": 0})");
    f = FetchAndActivate(app, *rc);
    EXPECT_EQ(f.Task, TaskStatus::Completed);
    EXPECT_EQ(rc->GetValue("app_version").LongValue(), 61);
    EXPECT_TRUE(rc->GetValue("CMP").BooleanValue());
    EXPECT_FALSE(rc->GetValue("hard_force_update").BooleanValue());
    // A key found in neither the defaults nor the file gives a null value instead of an error.
    EXPECT_TRUE(rc->GetValue("missing").Value.is_null());
}

TEST(LocalRemoteConfig, AMalformedFileIsAFailedFetchThatKeepsTheActiveValues) {
    TestApp app;
    auto rc = std::make_shared<LocalRemoteConfig>();
    rc->SetDefaults({{"app_version", 60}});
    WriteConfigFile(R"({"app_version": 70})");
    // 70 is made active first so that the loop can tell the two outcomes apart: a failed fetch
    // must leave 70, not fall back to the default 60.
    ASSERT_TRUE(FetchAndActivate(app, *rc).Activated);
    // Cut-off text, an array, a bare number, empty text and extreme nesting. The array and the
    // number are valid JSON, so these cases show that the top level must be an object.
    const std::vector<std::string> bad = {
        "{\"app_version\": ", "[1, 2]", "61", "",
        // Nested 100,000 deep: it used to crash the app.
        "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}"};
    for (const std::string& text : bad) {
        WriteConfigFile(text);
        Fetched f = FetchAndActivate(app, *rc);
        // Keeps failure messages short, as the last sample is over 200,000 characters long.
        std::string what = text.substr(0, 20);
        EXPECT_EQ(f.Task, TaskStatus::Faulted) << what;
        EXPECT_EQ(rc->Info().LastFetch, LastFetchStatus::Failure) << what;
        EXPECT_EQ(rc->Info().LastFetchFailureReason, FetchFailureReason::Error) << what;
        EXPECT_EQ(rc->GetValue("app_version").LongValue(), 70) << what;
    }
    EXPECT_TRUE(app.HasLog("Remote configuration: "));
}

TEST(LocalRemoteConfig, AnAddressSettingIsAskedAndOnlyHttpsOrThisMachineIsAllowed) {
    TestApp app;
    httplib::Server server;
    int asked = 0;
    server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        ++asked;
        res.set_content(R"({"app_version": 62})", "application/json");
    });
    server.Get("/broken",
               [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    // The system picks a free port, so the test does not depend on a fixed one being unused.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread t([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Stops the server and then joins its thread, in that order, because listen_after_bind returns
    // only once the server stops. Destroying a thread that is still joinable ends the program, so
    // the guard is declared after both and is destroyed before them.
    struct Stop {
        httplib::Server& s;
        std::thread& t;
        ~Stop() {
            s.stop();
            t.join();
        }
    } stop{server, t};
    // Another address of this machine's loopback range, which the rule does not allow.
    httplib::Server other;
    other.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        ++asked;
        res.set_content(R"({"app_version": 99})", "application/json");
    });
    int otherPort = other.bind_to_any_port("127.0.0.2");
    std::thread t2([&] { other.listen_after_bind(); });
    while (!other.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Stop stop2{other, t2};

    // Version is what app_version must read afterwards: 62 when the server's answer was used, 60
    // when the default stood.
    struct Case {
        std::string Url;
        TaskStatus Task;
        int64_t Version;
    };
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    for (const Case& c : std::vector<Case>{{base + "/config", TaskStatus::Completed, 62},
                                           {base + "/broken", TaskStatus::Faulted, 60},
                                           {"http://example.com/config", TaskStatus::Faulted, 60},
                                           // Begins like this machine; the host is not.
                                           {"http://127.0.0.1@127.0.0.2:" + std::to_string(otherPort) +
                                                "/config",
                                            TaskStatus::Faulted, 60},
                                           {"http://localhost.invalid/config", TaskStatus::Faulted, 60},
                                           {"file:///etc/passwd", TaskStatus::Faulted, 60}}) {
        ServiceSettings s;
        s.RemoteConfigUrl = c.Url;
        s.RemoteConfigTimeoutSeconds = 5;
        ServiceSettings::Set(s);
        // A new configuration for each case, so a value fetched in one cannot pass for the result
        // of the next.
        auto rc = std::make_shared<LocalRemoteConfig>();
        rc->SetDefaults({{"app_version", 60}});
        Fetched f = FetchAndActivate(app, *rc);
        EXPECT_EQ(f.Task, c.Task) << c.Url;
        EXPECT_EQ(rc->GetValue("app_version").LongValue(), c.Version) << c.Url;
    }
    // The settings are shared by the whole process, so they are put back for the tests that
    // follow.
    ServiceSettings::Reset();
    // Only the first case may reach a counting handler; "/broken" does not count. A total of 1
    // therefore also shows that the second server was not asked, which the Faulted result alone
    // would not prove.
    EXPECT_EQ(asked, 1);
}

TEST(ConfigValue, ConvertsNumbersTextAndFlags) {
    // Whole numbers convert only when they fit; a fraction, a flag or a number out of
    // range reads as 0 (never truncated, never undefined).
    struct Case {
        engine::Json Value;
        int64_t Long;
        int Int;
        bool Bool;
    };
    // Each row gives a value and its three readings. 1099511627776 is 2 to the power 40, which
    // fits in 64 bits but not in an int, so IntValue gives 0 while LongValue keeps it. 61.0 is
    // whole and reads as 61, but 61.9 reads as 0 and is still true as a flag, being nonzero. Text
    // follows another rule for flags: "TRUE" is true and "61" is false. The text of twenty nines
    // is beyond 64 bits and reads as 0.
    for (const Case& c : std::vector<Case>{{61, 61, 61, true},
                                           {0, 0, 0, false},
                                           {"61", 61, 61, false},
                                           {"6x", 0, 0, false},
                                           {"TRUE", 0, 0, true},
                                           {true, 0, 0, true},
                                           {61.9, 0, 0, true},
                                           {61.0, 61, 61, true},
                                           {1e30, 0, 0, true},
                                           {1099511627776LL, 1099511627776LL, 0, true},
                                           {"1099511627776", 1099511627776LL, 0, false},
                                           {"99999999999999999999", 0, 0, false},
                                           {nullptr, 0, 0, false}}) {
        ConfigValue v{c.Value};
        EXPECT_EQ(v.LongValue(), c.Long) << c.Value.dump();
        EXPECT_EQ(v.IntValue(), c.Int) << c.Value.dump();
        EXPECT_EQ(v.BooleanValue(), c.Bool) << c.Value.dump();
    }
}

TEST(LocalNotifications, TheScheduleIsKeptInTheDataFolderAndPassedTimesReadAsDelivered) {
    TestApp app;
    LocalNotifications n;
    // Taken once, so the times below are exact offsets from the same instant.
    auto now = NotificationClock::now();
    n.SendNotificationWithExplicitID({"duoplay", "tomorrow", now + std::chrono::hours(24)},
                                     "LocalPush", 1);
    n.SendNotificationWithExplicitID({"duoplay", "earlier", now - std::chrono::hours(1)},
                                     "LocalPush", 2);
    // The status follows from the kept time: id 1 lies a day ahead, id 2 an hour back, and id 3
    // was not sent.
    EXPECT_EQ(n.CheckScheduledNotificationStatus(1), NotificationStatus::Scheduled);
    EXPECT_EQ(n.CheckScheduledNotificationStatus(2), NotificationStatus::Delivered);
    EXPECT_EQ(n.CheckScheduledNotificationStatus(3), NotificationStatus::Unknown);

    // Replaces the entry with the same id instead of adding one, which is why the schedule below
    // still has two entries.
    n.UpdateScheduledNotification(1, {"duoplay", "later", now + std::chrono::hours(48)},
                                  "LocalPush");
    LocalNotifications again;  // a new run reads what was kept
    auto schedule = LocalNotifications::Schedule();
    ASSERT_EQ(schedule.size(), 2u);
    // Id 1 was sent first but is expected second, so this pins the order of the list after an
    // update as well as its content.
    EXPECT_EQ(schedule[1].Id, 1);
    EXPECT_EQ(schedule[1].Text, "later");
    EXPECT_EQ(again.CheckScheduledNotificationStatus(1), NotificationStatus::Scheduled);

    again.CancelAllScheduledNotifications();
    EXPECT_TRUE(LocalNotifications::Schedule().empty());
    EXPECT_EQ(again.CheckScheduledNotificationStatus(1), NotificationStatus::Unknown);

    // The notifications above were accepted although permission had not been asked for.
    EXPECT_EQ(again.PermissionRequestStatus(), PermissionStatus::NotRequested);
    again.RequestPermission();
    EXPECT_EQ(again.PermissionRequestStatus(), PermissionStatus::Allowed);
}

TEST(LocalNotifications, AMalformedScheduleFileStartsEmptyWithAWarning) {
    TestApp app;
    engine::Files::MakeDirs(ServiceFilePath(""));
    // An object cut off before its closing brace, where the file should hold a list.
    ASSERT_TRUE(engine::Files::WriteAtomic(LocalNotifications::FilePath(), "{\"id\": 1"));
    LocalNotifications n;
    EXPECT_EQ(n.CheckScheduledNotificationStatus(1), NotificationStatus::Unknown);
    EXPECT_TRUE(app.HasLog("not a list of notifications"));
    // Sending must still work after the bad file, and the kept schedule then holds just the new
    // entry.
    n.SendNotificationWithExplicitID({"duoplay", "x", NotificationClock::now()}, "LocalPush", 1);
    EXPECT_EQ(LocalNotifications::Schedule().size(), 1u);
}

TEST(LocalNotifications, AnEntryWhoseNumbersDoNotFitIsDroppedAlone) {
    TestApp app;
    // Parses text directly, without a file; the second argument is the name that the warnings
    // carry.
    auto schedule = LocalNotifications::ParseSchedule(
        R"([{"id": 10001, "fireTime": 1773230400, "text": "kept"},
            {"id": 1e300, "fireTime": 1773230400},
            {"id": 10002, "fireTime": 2.5},
            {"id": "10003", "fireTime": 1773230400},
            7,
            {"id": 10004, "fireTime": 1773317000, "text": "kept too"}])",
        "notifications.json");
    ASSERT_EQ(schedule.size(), 2u);
    EXPECT_EQ(schedule[0].Text, "kept");
    // The last entry comes after the bad ones, so a bad entry must not end the parsing.
    EXPECT_EQ(schedule[1].Id, 10004);
    // Four entries are dropped but three values are reported: the id 1e300, which is out of range,
    // the fireTime 2.5, which is not whole, and the id given as text. The bare 7 is not an object
    // and has no member to report.
    EXPECT_EQ(app.CountLog("notifications.json: the value of"), 3) << app.LogText();
}

TEST(LocalInAppReview, ATicketThenALaunchThatIsNotedAndFinishes) {
    TestApp app;
    LocalInAppReview r;
    std::optional<ReviewInfo> info;
    r.RequestReviewFlow([&](std::optional<ReviewInfo> i, std::optional<std::string> err) {
        EXPECT_FALSE(err);
        info = i;
    });
    app.Step();
    // Stops the test here if no ticket came, since info is dereferenced below.
    ASSERT_TRUE(info);
    bool done = false;
    r.LaunchReviewFlow(*info, [&] { done = true; });
    app.Step();
    EXPECT_TRUE(done);
    EXPECT_TRUE(app.HasLog("In-app review"));
    std::string text;
    EXPECT_TRUE(engine::Files::Read(LocalInAppReview::FilePath(), text));
    // The ticket from the request must appear in the file, which ties the noted launch to that
    // request.
    EXPECT_NE(text.find(info->Ticket), std::string::npos);
}

}  // namespace
}  // namespace services
