// The desktop stand-ins of the ad mediation, analytics and attribution services.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/scene_builder.h"
#include "engine/testing/test_app.h"
#include "engine/ui.h"
#include "services/ad_mediation.h"
#include "services/analytics.h"
#include "services/attribution.h"
#include "services/reachability.h"
#include "services/service_settings.h"

namespace services {
namespace {

using engine::testing::TestApp;

// Records the mediation notices as words in the order they arrive, so a test can compare a whole
// sequence at once. The callbacks hold this object's address: it must not be moved or copied, and
// no notice may be raised after it is gone.
struct Notices {
    std::vector<std::string> Seen;
    explicit Notices(IAdMediation& m) {
        m.OnRewardedVideoAdAvailable.Add([this] { Seen.push_back("available"); });
        m.OnRewardedVideoAdOpened.Add([this] { Seen.push_back("opened"); });
        m.OnRewardedVideoAdRewarded.Add([this](std::string p) { Seen.push_back("rewarded " + p); });
        m.OnRewardedVideoAdClosed.Add([this] { Seen.push_back("closed"); });
        m.OnRewardedVideoAdShowFailed.Add([this](AdShowError) { Seen.push_back("failed"); });
        m.OnImpressionSuccess.Add([this](ImpressionData) { Seen.push_back("impression"); });
    }
};

TEST(LocalAdMediation, AVideoIsReadyAfterAWhileAndPlaysWithACountdown) {
    TestApp app;
    engine::SceneMaker().Camera();  // the panel covers whatever the main camera shows
    auto m = std::make_shared<LocalAdMediation>();
    Notices n(*m);
    m->Init(ServiceSettings::Current().MediationAppKey, IAdMediation::kRewardedVideoUnit);
    EXPECT_FALSE(m->IsRewardedVideoAvailable());
    // Asking before a video is ready must end in a failure notice and nothing else; the step gives
    // the notice time to arrive.
    m->ShowRewardedVideo("early");
    app.Step();
    EXPECT_EQ(n.Seen, std::vector<std::string>{"failed"});
    // The extra 0.1 seconds carries the clock past the end of the wait, so the check does not sit
    // exactly on the boundary.
    app.StepSeconds(ServiceSettings::Current().RewardedReadySeconds + 0.1);
    EXPECT_TRUE(m->IsRewardedVideoAvailable());
    // Drops the notices of the warm-up, so the later comparison covers this one showing.
    n.Seen.clear();

    m->ShowRewardedVideo("X_Revive");
    // Checked before any step: showing a video uses it up at once, not when it is closed.
    EXPECT_FALSE(m->IsRewardedVideoAvailable());
    app.Step();
    EXPECT_EQ(app.ReadText("LocalRewardedVideo/Countdown"), "Reward in 5");
    EXPECT_EQ(app.ReadText("LocalRewardedVideo/Placement"), "X_Revive");
    // Passes the five-second countdown. The reward is then granted while the panel is still open,
    // which is why "rewarded" comes before "closed" in the expected list.
    app.StepSeconds(5.1);
    EXPECT_EQ(app.ReadText("LocalRewardedVideo/Countdown"), "Reward granted");
    ASSERT_TRUE(app.ClickButton("LocalRewardedVideo/CloseButton"));
    EXPECT_EQ(n.Seen,
              (std::vector<std::string>{"opened", "impression", "rewarded X_Revive", "closed"}));
    EXPECT_EQ(app.Find("LocalRewardedVideo"), nullptr);
    // Closing does not make the next video ready; the full wait has to pass again.
    EXPECT_FALSE(m->IsRewardedVideoAvailable());
    app.StepSeconds(ServiceSettings::Current().RewardedReadySeconds + 0.1);
    EXPECT_TRUE(m->IsRewardedVideoAvailable());

    // Closed before the countdown ends: no reward.
    EXPECT_EQ(n.Seen.back(), "available");
    n.Seen.clear();
    m->ShowRewardedVideo("Y");
    // One second of the five has gone by, so the list must lack "rewarded" while the impression
    // still counts.
    app.StepSeconds(1);
    ASSERT_TRUE(app.ClickButton("LocalRewardedVideo/CloseButton"));
    EXPECT_EQ(n.Seen, (std::vector<std::string>{"opened", "impression", "closed"}));
}

// Parses each line as a record of its own. The newline that ends the last record adds no empty
// line, because getline stops there. A file that cannot be read gives an empty list, which the
// callers' size checks then report.
std::vector<engine::Json> Lines(const std::string& path) {
    std::string text;
    std::vector<engine::Json> out;
    if (!engine::Files::Read(path, text)) return out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(engine::Json::parse(line));
    return out;
}

TEST(LocalAnalytics, EventsAreAppendedAsJsonLinesInTheDataFolder) {
    TestApp app;
    LocalAnalytics a;
    a.SetUserId("device-1");
    a.LogEvent("start_PingPong");
    // Mixes a string and a number, so the checks below can tell that each keeps its JSON type.
    a.LogEvent("ad_impression", {{"ad_source", std::string("unity")}, {"value", 0.5}});
    LocalAttribution at;
    at.LogEvent("af_rewarded_show", std::nullopt);
    at.LogAdRevenue({"unity", "IronSource", 0.5, "USD", {{"ad_format", "Rewarded"}}});

    auto lines = Lines(LocalAnalytics::FilePath());
    // An ASSERT, because the lines after it index into the vector and must not run when records
    // are missing. The count of two also shows that the attribution records went to their own
    // file.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "start_PingPong");
    EXPECT_EQ(lines[0]["user"], "device-1");
    EXPECT_EQ(lines[1]["params"]["value"], 0.5);
    EXPECT_EQ(lines[1]["params"]["ad_source"], "unity");
    EXPECT_EQ(LocalAnalytics::FilePath(), app.DataDir() + "/services/analytics.jsonl");
    auto attribution = Lines(LocalAttribution::FilePath());
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_EQ(attribution[0]["event"], "af_rewarded_show");
    EXPECT_EQ(attribution[1]["ad_revenue"]["extra"]["ad_format"], "Rewarded");
}

TEST(LocalAdMediation, TheApplicationKeyNeverShowsInTheLog) {
    TestApp app;
    const std::string key = "9f8e7d6c5";
    auto m = std::make_shared<LocalAdMediation>();
    m->Init(key, IAdMediation::kRewardedVideoUnit);
    m->InitAdQuality(key);
    EXPECT_FALSE(app.HasLog(key)) << app.LogText();
    // The start of the key must be absent too, so a log line that merely cuts the key short would
    // fail here.
    EXPECT_FALSE(app.HasLog(key.substr(0, 4))) << app.LogText();
    // The key was handed over twice, to Init and to InitAdQuality, and the masked form is expected
    // once for each.
    EXPECT_EQ(app.CountLog("(set, ends in c5)"), 2) << app.LogText();
}

TEST(ServiceSettings, TheDataFolderFileOverridesTheDefaults) {
    TestApp app;
    // Starts from settings read for this app's folder, not from those an earlier test may have
    // left behind.
    ServiceSettings::Reset();
    EXPECT_EQ(ServiceSettings::Current().MediationAppKey.size(), 9u);
    engine::Files::MakeDirs(app.DataDir() + "/services");
    // Mixes two usable values with a number where text belongs and a number far too large, to show
    // that a bad member does not spoil its neighbours.
    engine::Files::WriteAtomic(ServiceSettings::FilePath(),
                               R"({"MediationAppKey":"abcdef123","ProbeUrl":42,
                                   "ProbeMaxAnswerBytes":1e300,"RemoteConfigMaxAnswerBytes":4096})");
    // Current() was already called above, so the settings must be reset before the new file is
    // taken into account.
    ServiceSettings::Reset();
    EXPECT_EQ(ServiceSettings::Current().MediationAppKey, "abcdef123");
    // The expected default comes from a newly constructed ServiceSettings, so the test needs no
    // change when a default does.
    EXPECT_EQ(ServiceSettings::Current().ProbeUrl,
              ServiceSettings().ProbeUrl);  // a wrong type keeps the default
    EXPECT_EQ(ServiceSettings::Current().ProbeMaxAnswerBytes,
              ServiceSettings().ProbeMaxAnswerBytes);  // so does one out of range
    EXPECT_EQ(ServiceSettings::Current().RemoteConfigMaxAnswerBytes, 4096u);
    EXPECT_TRUE(app.HasLog("\"ProbeUrl\"")) << app.LogText();
    EXPECT_TRUE(app.HasLog("\"ProbeMaxAnswerBytes\"")) << app.LogText();
    LocalReachability r;
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(r.InternetReachability(), engine::NetworkReachability::NotReachable);
    engine::Application::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Reachability and settings are reached through static calls and outlast this test, so both
    // are set again for the tests that follow.
    ServiceSettings::Reset();
}

}  // namespace
}  // namespace services
