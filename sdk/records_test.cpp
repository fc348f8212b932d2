// Records: the common block and per-kind counters, replays and the highest level,
// funnel order checks, the device id (one per install, kept), sessions and retention.
#include "engine/threads.h"
#include "sdk/analytics/device_info_repo.h"
#include "sdk/analytics/dwh_log.h"
#include "sdk/analytics/log_send_service.h"
#include "sdk/analytics/player_info_repo.h"
#include "sdk/core/v_data_pool.h"
#include "sdk/core/velkor_main.h"
#include "sdk/testing/sdk_fixture.h"

using namespace sdk;
using Json = engine::Json;

namespace {
// Boots the SDK for each test and looks at its results through the send queue, where a record's
// JSON can be read before it is sent.
class Records : public sdk::testing::SdkTest {
  protected:
    void SetUp() override {
        SdkTest::SetUp();
        Boot();
    }
    // The records waiting to be sent, oldest first.
    std::vector<Json> Queued() {
        std::vector<Json> out;
        for (auto& w : LogSendService::Instance().Waiting()) out.push_back(Json::parse(w.data));
        return out;
    }
    // Keeps the queue's order, so back() is the newest record of that event. Each call reads the
    // queue afresh, so a result taken earlier does not grow.
    std::vector<Json> QueuedOf(const std::string& event) {
        std::vector<Json> out;
        for (auto& w : LogSendService::Instance().Waiting())
            if (w.event == event) out.push_back(Json::parse(w.data));
        return out;
    }
};
}  // namespace

TEST_F(Records, CountersReplaysAndOrderChecksFollowThePlayer) {
    ILog* log = DWHLog::Log();
    // With no account id set, the advertising id stands in for it; the next check shows that this
    // reading stores nothing under the account key.
    EXPECT_EQ(VPlayerInfoRepo::AccountID(), device->AdId.value());
    EXPECT_FALSE(VDataPool::Instance().HasKey("Analytic_SDK_Data_Account_ID_Key"));

    log->AdsLog(0, AdType::Interstitial, "Home");
    log->AdsLog(0, AdType::Reward, "Home_Revive");
    auto ads = QueuedOf("v_sdk_ads_data");
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[0]["apiId"], 0);
    EXPECT_EQ(ads[1]["apiId"], 1);
    // typeCount runs per ad type and adCount over all types: the first Reward ad is number 1 of
    // its type but ad number 2 overall.
    EXPECT_EQ(ads[0]["typeCount"], 1);
    EXPECT_EQ(ads[0]["adCount"], 1);
    EXPECT_EQ(ads[1]["typeCount"], 1);
    EXPECT_EQ(ads[1]["adCount"], 2);
    EXPECT_TRUE(VDataPool::Instance().HasKey("VAdLogapp_id"));

    // One attempt at the level and what its record must hold; the counts are running totals, so
    // the rows depend on their order.
    struct Play {
        LevelStatus status;
        int sentStatus, playCount, failCount, maxLevel;
    };
    // The sent status also depends on whether the level was passed before: a fail is 0 and a pass
    // 1 until then, afterwards a pass is 2 and a fail 3. Each attempt raises playCount, and
    // failCount rises only in the first and last rows. The first pass lifts the highest level from
    // 0 to 3, and the later fail leaves it there.
    for (const Play& p :
         {Play{LevelStatus::Fail, 0, 1, 1, 0}, Play{LevelStatus::Pass, 1, 2, 1, 3},
          Play{LevelStatus::Pass, 2, 3, 1, 3}, Play{LevelStatus::Fail, 3, 4, 2, 3}}) {
        log->LevelLog(3, 42, 1, "Hard", p.status);
        Json r = QueuedOf("v_sdk_level_data").back();
        EXPECT_EQ(r["currentLevel$"], 3);
        EXPECT_EQ(r["status$"], p.sentStatus);
        EXPECT_EQ(r["playCount"], p.playCount);
        EXPECT_EQ(r["failCount"], p.failCount);
        EXPECT_EQ(r["level"], p.maxLevel);
        EXPECT_EQ(VPlayerInfoRepo::MaxPassedLevel(), p.maxLevel);
    }
    log->LevelLog(2, 10, 1, "Hard", LevelStatus::Pass);  // a lower level never lowers the highest
    EXPECT_EQ(VPlayerInfoRepo::MaxPassedLevel(), 3);

    app->ClearLogs();
    // Priority 2 arrives without a priority 1 before it, which is logged as out of order.
    log->FunnelLog("tutorial", "open_shop", 2);
    EXPECT_TRUE(app->HasLog(
        "Dwh Log invalid logic : Funnel tutorial not created in order in this device instance"));
    // The same step a second time is logged as a repeat.
    log->FunnelLog("tutorial", "open_shop", 2);
    EXPECT_TRUE(
        app->HasLog("Dwh Log invalid logic : This device already joined the funnel tutorial of the "
                    "priority 2"));
    auto funnels = QueuedOf("v_sdk_funnel_data");
    ASSERT_EQ(funnels.size(), 2u);  // still sent
    EXPECT_EQ(funnels[0]["funnelDay$"], "2026-03-10");
    EXPECT_EQ(funnels[0]["priority$"], 2);

    log->ResourceLog(5, FlowType::Sink, "booster", "undo", "coin", -40);
    Json res = QueuedOf("v_sdk_resource_data").back();
    // A negative amount is recorded as 0, not as -40.
    EXPECT_EQ(res["amount"], 0);
    EXPECT_EQ(res["flowType$"], 1);
    EXPECT_EQ(res["level"], 5);

    // One session id per process, one higher after the next launch.
    int session = VPlayerInfoRepo::SessionId();
    log->SessionLog(30, "Tournament");
    // The same mode again, so its total becomes 30 + 20 = 50.
    log->SessionLog(20, "Tournament");
    auto sessions = QueuedOf("v_sdk_session_data");
    EXPECT_EQ(sessions[0]["sessionId"], session);
    EXPECT_EQ(sessions[1]["modeTotalTime"], 50);
    Relaunch();
    EXPECT_EQ(VPlayerInfoRepo::SessionId(), session + 1);
    // The level reports left the highest at 3. The resource record above is the one call since
    // then that carried level 5, and the raised value is still there after the relaunch.
    EXPECT_EQ(VPlayerInfoRepo::MaxPassedLevel(), 5);
}

TEST_F(Records, TheDeviceIdIsOnePerInstallEvenForDevicesOfOneModel) {
    device->AdId.reset();  // neither platform id is available
    device->ThrowOnAdvertisingId = true;
    std::string first = VDeviceInfoRepo::DeviceId();
    // A SHA-1 digest has 20 bytes, which makes 40 hex digits.
    EXPECT_EQ(first.size(), 40u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A hash of the hardware facts alone would be equal on all devices of one model, so the id
    // must contain something more.
    EXPECT_NE(first, VDeviceInfoRepo::Sha1Hex(device->Model + device->Type + device->Gpu +
                                              device->GpuType));
    EXPECT_EQ(VDataPool::Instance().GetOrDefault<std::string>("VDeviceInfoRepo_Device_Id", ""),
              first);

    Relaunch();  // kept: the same id on the next launch, whatever the platform says now
    // An advertising id is now available, but the stored id must win, or the install would change
    // identity between launches.
    device->AdId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    device->ThrowOnAdvertisingId = false;
    EXPECT_EQ(VDeviceInfoRepo::DeviceId(), first);

    // Another install on a device of the same model.
    app.reset();
    // Drops what the first install left in memory, so the new app must work out its own id.
    VelkorProcess::Reset();
    app = std::make_unique<engine::testing::TestApp>();
    Boot();
    // Cleared before DeviceId is first asked, because the id chosen then is kept.
    device->AdId.reset();
    std::string other = VDeviceInfoRepo::DeviceId();
    EXPECT_NE(other, first);

    // The platform's own device id comes first when it has one.
    app.reset();
    VelkorProcess::Reset();
    app = std::make_unique<engine::testing::TestApp>();
    Boot();
    device->PlatformId = "9774d56d682e549c";
    // The platform's id is returned as it is, unlike the 40-digit id made above.
    EXPECT_EQ(VDeviceInfoRepo::DeviceId(), "9774d56d682e549c");
}

TEST_F(Records, RetentionIsReportedOncePerDayAfterStartUp) {
    // A function and not a stored list, so each check sees the queue as it is at that moment.
    auto retention = [&] { return QueuedOf("v_sdk_retention_data"); };
    app->Step(5);
    EXPECT_TRUE(retention().empty());  // waits for start-up
    VelkorMain::Init();
    ASSERT_TRUE(StepUntil([&] { return retention().size() == 1; }));
    // Days count from the install day, which is day 0.
    EXPECT_EQ(retention()[0]["day"], 0);
    EXPECT_EQ(retention()[0]["localDate"], "2026-03-10");

    Relaunch();  // later the same day
    VelkorMain::Init();
    ASSERT_TRUE(StepUntil([] { return VelkorMain::InitComplete(); }));
    // Extra frames and an idle pool give a second report the time to appear; counting right after
    // start-up could pass too early.
    app->Step(10);
    engine::ThreadPool::WaitIdle();
    EXPECT_EQ(retention().size(), 1u);  // only the first one, kept from the last run

    // Moves the clock by one full day, to 2026-03-11, before the relaunch, so the new launch
    // starts on the new date.
    clock.Advance(24 * 3600);
    Relaunch();  // the next day
    VelkorMain::Init();
    ASSERT_TRUE(StepUntil([&] {
        // Looks for the day 1 record itself, as the queue still holds the one from day 0.
        for (auto& r : retention())
            if (r["day"] == 1) return true;
        return false;
    }));
    // One record for each of the two days, although there were three launches.
    EXPECT_EQ(retention().size(), 2u);
    EXPECT_EQ(retention().back()["retentionDay$"], 1);
    // The install day stays the first day and does not move with the clock.
    EXPECT_EQ(retention().back()["installDay$"], "2026-03-10");
}
