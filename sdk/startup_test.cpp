// Start-up: the steps run in their order (advertising id, then the configuration
// pull), a second Init does nothing, a step that throws ends start-up as failed and a
// later Init starts over; the SDK object's stop and continue hooks run once each.
#include <mutex>
#include <stdexcept>

#include "engine/files.h"
#include "sdk/config/advertising_id.h"
#include "sdk/config/velkor_config.h"
#include "sdk/core/v_data_pool.h"
#include "sdk/core/v_game_obj.h"
#include "sdk/core/velkor_boot.h"
#include "sdk/core/velkor_main.h"
#include "sdk/testing/sdk_fixture.h"

using namespace sdk;
using Json = engine::Json;

namespace {
class Startup : public sdk::testing::SdkTest {
  protected:
    void SetUp() override {
        SdkTest::SetUp();
        collector.Start();
        VelkorEndpoints::SetConfigHost(collector.Host());
        device->OnQuery = [this](const std::string& what) { Trace(what); };
        // The device has its own id, so only the advertising-id step asks for that id
        // (the records' device id, made on a worker when first needed, would too).
        device->PlatformId = "platform-device-0001";
        app->LoadScene("SdkTest");
    }
    void Trace(const std::string& what) {
        std::lock_guard l(m_);
        trace_.push_back(what);
    }
    std::vector<std::string> TraceNow() {
        std::lock_guard l(m_);
        return trace_;
    }
    std::mutex m_;
    std::vector<std::string> trace_;
};

using Launch = sdk::testing::SdkTest;

// A step that fails the first time it runs.
class BrokenOnce : public IVInit {
  public:
    static inline int Runs = 0;
    engine::Routine Init() override {
        co_await engine::NextFrame();
        if (Runs++ == 0) throw std::runtime_error("the disk is gone");
    }
};
}  // namespace

TEST_F(Startup, StepsRunInOrderAndASecondInitDoesNothing) {
    int completions = 0;
    VelkorMain::OnInitComplete().Add([&] { ++completions; });
    VelkorMain::Init();
    EXPECT_EQ(VelkorMain::InitState.load(), ExecState::Processing);
    VelkorMain::Init();  // refused: already running
    EXPECT_EQ(TraceNow(), (std::vector<std::string>{"advertising id"}));
    EXPECT_EQ(VelkorAdvertisingId::Value(), device->AdId.value());
    EXPECT_EQ(collector.Count(VelkorConfig::ConfigPath), 0);  // the pull waits for the next frame

    ASSERT_TRUE(StepUntil([] { return VelkorMain::InitComplete(); }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(collector.Count(VelkorConfig::ConfigPath), 1);
    EXPECT_EQ(device->AdvertisingIdQueries.load(), 1);
    EXPECT_EQ(VelkorConfig::UpdateFromNet.load(), ExecState::Succeed);

    VelkorMain::Init();  // refused: already succeeded
    app->Step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(collector.Count(VelkorConfig::ConfigPath), 1);
    EXPECT_EQ(device->AdvertisingIdQueries.load(), 1);
    EXPECT_EQ(VDataPool::Instance().GetOrDefault<std::string>(
                  VelkorAdvertisingId::VELKOR_ADVERTISING_ID, ""),
              device->AdId.value());
}

TEST_F(Startup, AStepThatThrowsFailsStartUpAndALaterInitStartsOver) {
    BrokenOnce::Runs = 0;
    VGenerics::OverrideInitSteps({
        {"VelkorAdvertisingId",
         [] { return std::shared_ptr<IVInit>(std::make_shared<VelkorAdvertisingId>()); }},
        {"BrokenOnce", [] { return std::shared_ptr<IVInit>(std::make_shared<BrokenOnce>()); }},
        {"VConfigInit",
         [] { return std::shared_ptr<IVInit>(std::make_shared<VelkorConfig::VConfigInit>()); }},
    });
    int completions = 0;
    VelkorMain::OnInitComplete().Add([&] { ++completions; });
    VelkorMain::Init();
    ASSERT_TRUE(StepUntil([] { return VelkorMain::InitState.load() != ExecState::Processing; }));
    EXPECT_EQ(VelkorMain::InitState.load(), ExecState::Failed);
    EXPECT_TRUE(app->HasLog("VelkorMain > Init failed: the disk is gone"));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(collector.Count(VelkorConfig::ConfigPath), 0);  // the steps after it did not run

    VelkorMain::Init();  // from the first step again
    ASSERT_TRUE(StepUntil([] { return VelkorMain::InitComplete(); }));
    EXPECT_EQ(device->AdvertisingIdQueries.load(), 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(collector.Count(VelkorConfig::ConfigPath), 1);
}

TEST_F(Launch, ServicesStartWithTheFirstSceneLoad) {
    VelkorBoot::Install();  // at app start, before any scene
    EXPECT_EQ(app->Find("Velkor"), nullptr);
    EXPECT_FALSE(VDataPool::Instance().HasKey("Session_Count"));
    app->LoadScene("SdkTest");
    ASSERT_NE(app->Find("Velkor"), nullptr);
    EXPECT_EQ(VDataPool::Instance().GetOrDefault("Session_Count", 0), 1);
    EXPECT_TRUE(VDataPool::Instance().HasKey("FIRST_DATE"));
    app->LoadScene("SdkTest");  // the object outlives scene loads; nothing runs twice
    EXPECT_NE(app->Find("Velkor"), nullptr);
    EXPECT_EQ(VDataPool::Instance().GetOrDefault("Session_Count", 0), 1);
}

TEST_F(Startup, StopAndContinueNoticesRunTheirHooksOnceAndTheStopSavesThePool) {
    VelkorMain::Init();
    int stops = 0, continues = 0;
    VGameObj::OnGameStop().Add([&] { ++stops; });
    VGameObj::OnGameContinue().Add([&] { ++continues; });
    VDataPool::Instance().Save("marker", 42);
    EXPECT_FALSE(engine::Files::Exists(DataFilePath()));

    app->app().SetFocused(false);
    app->app().SetPaused(true);
    EXPECT_EQ(stops, 1);
    std::string file;
    ASSERT_TRUE(engine::Files::Read(DataFilePath(), file));
    EXPECT_EQ(Json::parse(file)["marker"], "42");

    app->app().SetFocused(true);
    app->app().SetPaused(false);
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(stops, 1);

    // A failing stop handler does not keep the pool from being saved.
    VGameObj::OnGameStop().Add([] { throw std::runtime_error("handler broke"); });
    VDataPool::Instance().Save("marker", 43);
    app->app().SetPaused(true);
    EXPECT_EQ(stops, 2);
    ASSERT_TRUE(engine::Files::Read(DataFilePath(), file));
    EXPECT_EQ(Json::parse(file)["marker"], "43");
    EXPECT_TRUE(app->HasLog("handler broke"));
}
