// Remote configuration: the pull with its "Game-Id" header and body, records filled
// from the answer and the answer kept; failed and timed-out pulls keep the last answer
// and start-up still succeeds; a pull in flight never holds up the main thread; the
// update popup follows the configured versions.
#include <future>

#include "engine/application.h"
#include "engine/threads.h"
#include "engine/ui.h"
#include "sdk/analytics/device_info_repo.h"
#include "sdk/analytics/dwh_log.h"
#include "sdk/analytics/log_send_service.h"
#include "sdk/analytics/logs.h"
#include "sdk/config/force_update.h"
#include "sdk/config/velkor_config.h"
#include "sdk/core/v_data_pool.h"
#include "sdk/core/v_game_obj.h"
#include "sdk/core/velkor_main.h"
#include "sdk/testing/sdk_fixture.h"

using namespace sdk;
using sdk::testing::Collector;
using Json = engine::Json;

namespace {
// The kinds are mixed: a bool setting arrives as the text "false" and a version as the number 7.
// Only "tutorial" and "lives" are marked abTesting, so only they appear in the test string the
// tests expect.
const char* kAnswer = R"({
  "runningAbTesting": "onboarding_v2",
  "CampaignMeta": {"spring": true},
  "configs": [
    {"name": "vCoreAnalyticActionLogEnable", "Value": true, "abTesting": false},
    {"name": "vCoreAnalyticShouldNotSendLogToServer", "Value": "false", "abTesting": false},
    {"name": "tutorial", "Value": "short", "abTesting": true},
    {"name": "lives", "Value": 3, "abTesting": true},
    {"name": "v_core_popupUpdate_minVersion_android", "Value": 7, "abTesting": false}
  ]})";

class Config : public sdk::testing::SdkTest {
  protected:
    // The collector is started but no configuration host is set here; each test chooses its own
    // host before it calls VelkorMain::Init.
    void SetUp() override {
        SdkTest::SetUp();
        collector.Start();
        Boot();
    }
};

// Reduces a list of name/Value objects to pairs in list order, so comparing the result checks the
// order as well as the content. A missing member makes at() throw, which fails the test.
std::vector<std::pair<std::string, Json>> Objects(const Json& list) {
    std::vector<std::pair<std::string, Json>> out;
    for (auto& o : list) out.emplace_back(o.at("name").get<std::string>(), o.at("Value"));
    return out;
}
}  // namespace

TEST_F(Config, APullSendsTheGameIdAndFillsRecordsFromTheAnswer) {
    // Host, answer and listener are all in place before Init, because Init sets the pull going.
    VelkorEndpoints::SetConfigHost(collector.Host());
    collector.SetConfigAnswer(kAnswer);
    int raised = 0;
    bool onMainThread = false;
    VelkorConfig::OnUpdateFromNet().Add([&] {
        ++raised;
        onMainThread = engine::MainThread::IsMainThread();
    });
    VelkorMain::Init();
    // Waits for both the end of start-up and the event, as the checks below depend on each of
    // them.
    ASSERT_TRUE(StepUntil([&] { return VelkorMain::InitComplete() && raised == 1; }));
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(VelkorConfig::UpdateFromNet.load(), ExecState::Succeed);

    auto pulls = collector.Requests(VelkorConfig::ConfigPath);
    ASSERT_EQ(pulls.size(), 1u);
    EXPECT_EQ(pulls[0].Headers.find("Game-Id")->second, "com.duoplay.app");
    EXPECT_EQ(pulls[0].Headers.find("Content-Type")->second, "application/json");
    Json body = Json::parse(pulls[0].Body);
    EXPECT_EQ(body["createdDate"], sdk::testing::TestClock::kStart / 1000);
    // No answer has been received yet, so the running test is empty and abTestingConfigs has no
    // entries, while CampaignMeta is still sent as an object. The second launch below shows the
    // same members filled.
    EXPECT_EQ(body["runningAbTesting"], "");
    EXPECT_EQ(Objects(body["properties"]),
              (std::vector<std::pair<std::string, Json>>{{"deviceName", "test device"},
                                                         {"numberOfVideos", "0"},
                                                         {"platform", "android"},
                                                         {"appversion", "1.0.60"},
                                                         {"level", "0"}}));
    EXPECT_TRUE(body["abTestingConfigs"].empty());
    EXPECT_TRUE(body["CampaignMeta"].is_object());

    auto analytic = VelkorConfig::Instance<AnalyticConfig>();
    EXPECT_TRUE(analytic->vCoreAnalyticActionLogEnable);
    // The answer holds the text "false" here and the number 7 for the minimum version; the records
    // give them back as a bool and as the text "7".
    EXPECT_FALSE(analytic->vCoreAnalyticShouldNotSendLogToServer);
    EXPECT_TRUE(AnalyticConfigs::Instance()->vCoreAnalyticActionLogEnable);
    EXPECT_EQ(VelkorConfig::Instance<ForceUpdateConfig>()->v_core_popupUpdate_minVersion_android,
              "7");
    // Built from the two abTesting entries in answer order: name and value joined by a colon,
    // entries joined by an underscore, giving "tutorial:short" and "lives:3".
    EXPECT_EQ(VelkorConfig::AbTestingString(), "tutorial:short_lives:3");
    EXPECT_EQ(VelkorConfig::RunningAbTesting(), "onboarding_v2");
    EXPECT_TRUE(VDataPool::Instance().HasKey(VelkorConfigRepo::PoolKey));

    // Records carry the test, and action records now queue.
    DWHLog::Log()->ActionLog("OpenShop");
    auto waiting = LogSendService::Instance().Waiting();
    ASSERT_FALSE(waiting.empty());
    // The newest record is at the back of the waiting list, so this is the OpenShop action logged
    // just above.
    Json action = Json::parse(waiting.back().data);
    EXPECT_EQ(action["aTo$"], "OpenShop");
    EXPECT_EQ(action["aFrom$"], "GameStart");
    EXPECT_EQ(action["abTestingValue$"], "tutorial:short_lives:3");
    EXPECT_EQ(action["abTestingVariable$"], "onboarding_v2");

    // The next launch's request sends the held test values and campaign back.
    Relaunch();
    VelkorEndpoints::SetConfigHost(collector.Host());
    VelkorMain::Init();
    ASSERT_TRUE(StepUntil([&] { return VelkorMain::InitComplete(); }));
    // The collector may hold requests from both launches; back() picks the latest one.
    Json second = Json::parse(collector.Requests(VelkorConfig::ConfigPath).back().Body);
    EXPECT_EQ(second["runningAbTesting"], "onboarding_v2");
    // The value of "lives" must go back as the number 3; the text "3" would not compare equal.
    EXPECT_EQ(Objects(second["abTestingConfigs"]),
              (std::vector<std::pair<std::string, Json>>{{"tutorial", "short"}, {"lives", 3}}));
    EXPECT_EQ(second["CampaignMeta"]["spring"], true);
}

// Each value selects one way for the pull to fail. Most change the collector or a limit in the
// switch below; NoHost and NotHttps differ only in the host that is set after it.
enum class PullFault { ServerError, Unreadable, TooDeep, TooLarge, TimeOut, Refused, NoHost, NotHttps };

class ConfigFault : public Config, public ::testing::WithParamInterface<PullFault> {};

TEST_P(ConfigFault, KeepsTheLastAnswerAndStartUpStillSucceeds) {
    // The answer of an earlier launch.
    ReceiveConfig earlier;
    // This flag is the witness of the test: it is true in the earlier answer and must still be
    // true after the failed pull.
    earlier.configs.push_back({"vCoreAnalyticActionLogEnable", true, false});
    VelkorConfigRepo::Save(earlier);
    VelkorConfig::ClearCache();

    switch (GetParam()) {
        case PullFault::ServerError:
            collector.SetMode(Collector::Mode::ServerError);
            break;
        case PullFault::Unreadable:
            // Well-formed JSON, but "configs" is a number where a list belongs, so the fault lies
            // in the kind of the value and not in the syntax.
            collector.SetConfigAnswer("{\"configs\": 12}");
            break;
        case PullFault::TooDeep:  // it used to crash the pull's thread, and the app
            // The brackets balance, so the text is still well-formed; what makes it unusual is
            // 100000 arrays nested in one another.
            collector.SetConfigAnswer("{\"configs\": " + std::string(100000, '[') +
                                      std::string(100000, ']') + "}");
            break;
        case PullFault::TooLarge:
            // The 2000 character test name alone takes the answer past the limit of 1024 bytes.
            // The rest of it is usable and would turn the flag to false, so the final check would
            // notice if it were taken.
            VelkorEndpoints::SetConfigMaxAnswerBytes(1024);
            collector.SetConfigAnswer(
                R"({"configs": [{"name": "vCoreAnalyticActionLogEnable", "Value": false}],
                    "runningAbTesting": ")" + std::string(2000, 'x') + "\"}");
            break;
        case PullFault::TimeOut:
            collector.SetMode(Collector::Mode::Slow);
            VelkorEndpoints::SetConfigTimeoutSeconds(0.3);
            break;
        case PullFault::Refused:
            // The collector's address is still set as the host below, so the pull goes to a server
            // that has stopped.
            collector.Stop();
            break;
        case PullFault::NoHost:
            break;
        case PullFault::NotHttps:
            break;
    }
    if (GetParam() == PullFault::NotHttps)
        VelkorEndpoints::SetConfigHost("http://config.example.com");
    else if (GetParam() != PullFault::NoHost)
        VelkorEndpoints::SetConfigHost(collector.Host());

    int raised = 0;
    VelkorConfig::OnUpdateFromNet().Add([&] { ++raised; });
    VelkorMain::Init();
    // The event is raised after a failed pull as well. It says that the pull has ended, and a
    // listener has to read UpdateFromNet to learn how.
    ASSERT_TRUE(StepUntil([&] { return VelkorMain::InitComplete() && raised == 1; }));
    EXPECT_EQ(VelkorConfig::UpdateFromNet.load(), ExecState::Failed);
    EXPECT_TRUE(app->HasLog("VelkorConfig > UpdateFromWeb failed, the last configuration stays"))
        << app->LogText();
    EXPECT_TRUE(VelkorConfig::Instance<AnalyticConfig>()->vCoreAnalyticActionLogEnable);
    if (GetParam() == PullFault::NotHttps) {
        EXPECT_TRUE(app->HasLog("is refused: only https://"));
    }
}

// The values are listed by hand: a new PullFault needs an entry here as well as a case in the
// switch, or it is never run.
INSTANTIATE_TEST_SUITE_P(Faults, ConfigFault,
                         ::testing::Values(PullFault::ServerError, PullFault::Unreadable,
                                           PullFault::TooDeep, PullFault::TooLarge,
                                           PullFault::TimeOut, PullFault::Refused,
                                           PullFault::NoHost, PullFault::NotHttps));

TEST_F(Config, APullInFlightNeverHoldsUpTheMainThread) {
    VelkorEndpoints::SetConfigHost(collector.Host());
    collector.SetConfigAnswer(kAnswer);
    collector.SetMode(Collector::Mode::Hold);
    VelkorMain::Init();
    // Waits until the collector really holds the request; otherwise the frames below might run
    // before the pull had begun.
    ASSERT_TRUE(StepUntil([&] { return collector.Held() == 1; }));

    // Frames go on and records (which read the test values) are made while it waits.
    auto made = std::async(std::launch::deferred, [&] {
        // A deferred task starts no thread. This loop runs inside made.get(), on the thread that
        // calls it, so a record or a step that waited for the pull would block the test itself.
        for (int i = 0; i < 30; ++i) {
            DWHLog::Log()->PropertyLog("while", std::to_string(i), 0);
            app->Step();
        }
        return VPropertyLog("last", "x", 0, 0).abTestingValue;
    });
    // The pull is still held when the loop ends, so the record carries no test value, and start-up
    // has not moved on from Processing.
    EXPECT_EQ(made.get(), "");
    EXPECT_EQ(VelkorMain::InitState.load(), ExecState::Processing);

    // The mode is changed before the release, so the collector is already answering normally when
    // the held request goes on.
    collector.SetMode(Collector::Mode::Ok);
    collector.Release();
    ASSERT_TRUE(StepUntil([] { return VelkorMain::InitComplete(); }));
    EXPECT_EQ(VPropertyLog("after", "x", 0, 0).abTestingValue, "tutorial:short_lives:3");
}

TEST(VersionCompare, OnlyTheSharedPartsCountAndNonNumbersCountAsLower) {
    struct Case {
        const char* configured;
        const char* app;
        int sign;
    };
    // Parts compare as numbers: "1.10" is above "1.9" because 10 is more than 9, though as text it
    // would sort lower. "1.0" equals "1.0.0" because only the two shared parts are compared. An
    // empty version and the part "a" both count as lower.
    for (const Case& c : {Case{"1.2", "1.1.9", 1}, Case{"1.10", "1.9", 1}, Case{"1.0", "1.0.0", 0},
                          Case{"1.0.61", "1.0.60", 1}, Case{"1.0.59", "1.0.60", -1},
                          Case{"", "1.0.60", -1}, Case{"1.a", "1.0", -1}, Case{"2", "1.9.9", 1}}) {
        int r = CompareVersions(c.configured, c.app);
        // Reduces the result to its sign, so CompareVersions may return any magnitude: 5 becomes 1
        // - 0 = 1, and -5 becomes 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.configured << " against " << c.app;
    }
}

namespace {
// Written by the URL opener and cleared for every case, so an address left by one case cannot
// satisfy the next.
std::string g_opened;
}

TEST_F(Config, TheUpdatePopupFollowsTheConfiguredVersions) {
    engine::Application::SetUrlOpener([](const std::string& url) { g_opened = url; });
    struct Case {
        const char* minVersion;
        const char* targetVersion;
        const char* store;
        const char* shown;  // "", "ok" or "ok+cancel"
        const char* opens;
    };
    // The expected results fit an app version of 1.0.60. A minimum of 1.0.61 is higher, so only
    // the update button is offered; a target of 1.1 alone also allows cancelling. A target of 1.0
    // shows nothing, as its two shared parts are equal. In the last row both are higher and the
    // minimum decides. A store address that is empty or starts with file: gives way to the market
    // address.
    const Case cases[] = {
        {"1.0.61", "", "https://store.example.com/duoplay", "ok",
         "https://store.example.com/duoplay"},
        {"", "1.1", "", "ok+cancel", "market://details?id=com.duoplay.app"},
        {"1.0.60", "1.0", "javascript:alert(1)", "", ""},
        {"1.0.61", "2.0", "file:///etc/passwd", "ok", "market://details?id=com.duoplay.app"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minVersion) + " / " + c.targetVersion);
        ReceiveConfig answer;
        answer.configs = {{"v_core_popupUpdate_minVersion_android", c.minVersion, false},
                          {"v_core_popupUpdate_targetVersion_android", c.targetVersion, false},
                          {"v_core_popupUpdate_url_store_android", c.store, false}};
        // The versions are saved as a kept answer instead of being pulled, and the cache is
        // cleared so that values from the previous case do not linger.
        VelkorConfigRepo::Save(answer);
        VelkorConfig::ClearCache();
        device->Language = "French";
        // Runs after the language is changed, so that the device information is prepared again;
        // the button text checked below is French.
        VDeviceInfoRepo::Init();
        g_opened.clear();

        VGameObj::AddIfNotExist<CorePopupForceUpdate>();
        // The popup is looked up only after a few frames, not straight after the component is
        // added.
        app->Step(4);
        auto* popup = engine::FindObjectOfType<VelkorPopupForceUpdate>();
        if (std::string(c.shown).empty()) {
            EXPECT_EQ(popup, nullptr);
        } else {
            ASSERT_NE(popup, nullptr);
            bool withCancel = std::string(c.shown) == "ok+cancel";
            EXPECT_EQ(popup->groupOkCancel->ActiveSelf(), withCancel);
            EXPECT_EQ(popup->groupOk->ActiveSelf(), !withCancel);
            EXPECT_EQ(popup->textUpdate->GetText(), "Mettre à jour");
            // Both groups have a child called "Update", so the button must be looked up inside the
            // group that is showing.
            engine::GameObject* group =
                withCancel ? popup->groupOkCancel.Get() : popup->groupOk.Get();
            group->transform()
                ->Find("Update")
                ->gameObject()
                ->GetComponent<engine::Button>()
                ->Press();
            EXPECT_EQ(g_opened, c.opens);
            if (withCancel) {
                group->transform()
                    ->Find("Cancel")
                    ->gameObject()
                    ->GetComponent<engine::Button>()
                    ->Press();
                // Cancel hides the popup without destroying it, so the pointer is still usable
                // here and the object is destroyed explicitly below.
                EXPECT_FALSE(popup->gameObject()->ActiveSelf());
            }
            engine::DestroyImmediate(popup->gameObject());
        }
        // AddIfNotExist would keep a component left over from this case, and the next one would
        // then get no fresh check of its versions.
        engine::DestroyImmediate(VGameObj::Instance()->GetComponent<CorePopupForceUpdate>());
    }
    // The opener is set through a static call and outlives the fixture unless it is removed here.
    engine::Application::SetUrlOpener(nullptr);
}
