// Sending: single records and batches reach the collector with their paths, headers
// and shapes; records wait through outages and errors and then go once each; a flush
// takes away exactly what it posted, whatever happened to the queue meanwhile.
#include <future>
#include <set>

#include "engine/files.h"
#include "engine/threads.h"
#include "sdk/analytics/dwh_log.h"
#include "sdk/analytics/log_send_service.h"
#include "sdk/analytics/logs.h"
#include "sdk/core/v_data_pool.h"
#include "sdk/testing/sdk_fixture.h"

using namespace sdk;
using sdk::testing::Collector;
using Json = engine::Json;

namespace {

class Sending : public sdk::testing::SdkTest {
  protected:
    void SetUp() override {
        SdkTest::SetUp();
        Boot();
    }
    // Lets the scheduler start the flush that is due and waits for it to end.
    void RunDueFlush() {
        app->Step(3);
        engine::ThreadPool::WaitIdle();
    }
    std::vector<std::string> Uuids(const std::vector<Json>& records) {
        std::vector<std::string> out;
        for (auto& r : records) out.push_back(r.at("uuid").get<std::string>());
        return out;
    }
};

std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> k;
    for (auto& [key, v] : j.items()) k.push_back(key);
    return k;
}

}  // namespace

TEST_F(Sending, SinglesAndBatchesReachTheCollectorWithTheirPathsAndShapes) {
    collector.Start();
    VelkorEndpoints::SetRecordHost(collector.Host());

    // A single record, posted at once from a background thread.
    DataWrapper single = DataWrapper::From(VPropertyLog("music", "on", 2, 0));
    std::async(std::launch::async, [single] { single.Send(); }).get();
    auto singles = collector.Requests("/event-log-v2");
    ASSERT_EQ(singles.size(), 1u);
    EXPECT_EQ(singles[0].Headers.find("Content-Type")->second, "application/json");
    Json body = Json::parse(singles[0].Body);
    EXPECT_EQ(Keys(body), (std::vector<std::string>{"clientSendTime", "data", "event",
                                                    "packageName", "platform"}));
    EXPECT_EQ(body["event"], "v_sdk_property_data");
    EXPECT_EQ(body["packageName"], "com.duoplay.app");
    EXPECT_EQ(body["platform"], "android");
    Json record = Json::parse(body["data"].get<std::string>());
    EXPECT_EQ(body["clientSendTime"], record["clientCreateDate"]);
    EXPECT_EQ(record["pName$"], "music");
    EXPECT_EQ(record["pValue$"], "on");
    EXPECT_EQ(record["priority"], 2);
    EXPECT_EQ(record["sdkVersion"], "2.3.0");
    EXPECT_EQ(record["accountId$$"], record["deviceId"]);
    EXPECT_EQ(record["deviceId"], device->AdId.value());
    EXPECT_TRUE(record.contains("appVersion$") && record.contains("installDay$") &&
                record.contains("uuid"));
    EXPECT_TRUE(record["appsflyerId"].is_null() && record["adjustCostCurrency"].is_null());
    EXPECT_EQ(record["appsflyerIsFirstLaunch"], false);
    EXPECT_FALSE(record.contains("CreatedTime") || record.contains("Event"));

    // Records through the app's interface wait in the queue and go as one batch.
    DWHLog::Log()->AdsLog(3, AdType::Interstitial, "Home_Revive");
    DWHLog::Log()->LevelLog(2, 30, 1, "Normal", LevelStatus::Pass);
    ASSERT_TRUE(StepUntil([&] { return collector.Count("/batch/event-log-v2") == 1; }));
    engine::ThreadPool::WaitIdle();
    auto batch = collector.Requests("/batch/event-log-v2")[0];
    EXPECT_EQ(batch.Headers.find("Content-Type")->second, "application/json");
    EXPECT_EQ(Keys(Json::parse(batch.Body)), (std::vector<std::string>{"data"}));
    auto records = Collector::BatchRecords(batch);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["type$"], 1);
    EXPECT_EQ(records[0]["adWhere$"], "Home_Revive");
    EXPECT_EQ(records[0]["typeCount"], 1);
    EXPECT_EQ(records[0]["adCount"], 1);
    EXPECT_EQ(records[0]["level"], 3);
    EXPECT_TRUE(records[0]["adLtv"].is_null());
    EXPECT_EQ(records[1]["currentLevel$"], 2);
    EXPECT_EQ(records[1]["difficulty$"], "Normal");
    EXPECT_EQ(records[1]["status$"], 1);
    EXPECT_EQ(records[1]["duration"], 30);
    EXPECT_EQ(records[1]["playCount"], 1);
    EXPECT_TRUE(LogSendService::Instance().Waiting().empty());
}

// How the collector is down while the records are made.
enum class Outage { Refused, ServerError, EmptyAnswer, Unreadable };

class SendingThrough : public Sending, public ::testing::WithParamInterface<Outage> {};

TEST_P(SendingThrough, RecordsWaitAndThenGoOnceEach) {
    if (GetParam() == Outage::Refused) {
        collector.ReservePort();
    } else {
        collector.Start();
        collector.SetMode(GetParam() == Outage::ServerError   ? Collector::Mode::ServerError
                          : GetParam() == Outage::EmptyAnswer ? Collector::Mode::EmptyAnswer
                                                              : Collector::Mode::Garbage);
    }
    VelkorEndpoints::SetRecordHost(collector.Host());
    for (int i = 0; i < 3; ++i)
        DWHLog::Log()->ResourceLog(4, FlowType::Source, "coin", "reward", "gold", 10 + i);
    RunDueFlush();
    EXPECT_EQ(LogSendService::Instance().Waiting().size(), 3u);

    // Back up: the next flush (15 seconds on) takes all three, and nothing goes twice.
    if (GetParam() == Outage::Refused) collector.Start(collector.Port());
    collector.SetMode(Collector::Mode::Ok);
    int before = static_cast<int>(collector.BatchedRecords().size());
    clock.Advance(15);
    ASSERT_TRUE(StepUntil(
        [&] { return collector.BatchedRecords().size() >= static_cast<size_t>(before + 3); }));
    engine::ThreadPool::WaitIdle();
    EXPECT_TRUE(LogSendService::Instance().Waiting().empty());
    clock.Advance(15);
    RunDueFlush();
    clock.Advance(15);
    RunDueFlush();

    auto sent = collector.BatchedRecords();
    std::vector<std::string> delivered;
    for (auto& r : sent)
        if (r["itemType$"] == "coin") delivered.push_back(r["uuid"]);
    std::set<std::string> distinct(delivered.begin(), delivered.end());
    EXPECT_EQ(distinct.size(), 3u);
    // Only answers that were read as a success count as delivered: those batches are
    // the ones after recovery, and they carry each record once.
    auto lastBatch = Collector::BatchRecords(collector.Requests("/batch/event-log-v2").back());
    EXPECT_EQ(lastBatch.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Outages, SendingThrough,
                         ::testing::Values(Outage::Refused, Outage::ServerError,
                                           Outage::EmptyAnswer, Outage::Unreadable));

TEST_F(Sending, AFlushRemovesExactlyWhatItPostedWhileTheQueueChangesAndStops) {
    collector.Start();
    collector.SetMode(Collector::Mode::Hold);
    VelkorEndpoints::SetRecordHost(collector.Host());
    for (int i = 0; i < 101; ++i) DWHLog::Log()->PropertyLog("first", std::to_string(i), 0);
    ASSERT_TRUE(StepUntil([&] { return collector.Held() == 1; }));

    // While the batch of 101 is on its way: five more records push the five oldest out
    // of the full queue, and the app is paused, which parks the queue in the pool.
    for (int i = 0; i < 5; ++i) DWHLog::Log()->PropertyLog("second", std::to_string(i), 0);
    app->app().SetPaused(true);
    EXPECT_TRUE(LogSendService::Instance().Waiting().empty());
    std::string file;
    ASSERT_TRUE(engine::Files::Read(DataFilePath(), file));
    Json onDisk =
        Json::parse(Json::parse(file).at(LogSendService::CachedRequestList).get<std::string>());
    EXPECT_EQ(onDisk.size(), 101u);  // 96 still on their way, 5 new

    collector.SetMode(Collector::Mode::Ok);
    collector.Release();
    engine::ThreadPool::WaitIdle();
    // The posted ones left the parked list; the five new ones stay.
    auto parked =
        VDataPool::Instance().GetOrDefault<Json>(LogSendService::CachedRequestList, Json());
    ASSERT_EQ(parked.size(), 5u);

    app->app().SetPaused(false);
    EXPECT_FALSE(VDataPool::Instance().HasKey(LogSendService::CachedRequestList));
    EXPECT_EQ(LogSendService::Instance().Waiting().size(), 5u);
    clock.Advance(15);
    ASSERT_TRUE(StepUntil([&] { return collector.Count("/batch/event-log-v2") == 2; }));
    engine::ThreadPool::WaitIdle();

    auto batches = collector.Requests("/batch/event-log-v2");
    auto firstBatch = Collector::BatchRecords(batches[0]);
    auto secondBatch = Collector::BatchRecords(batches[1]);
    EXPECT_EQ(firstBatch.size(), 101u);
    ASSERT_EQ(secondBatch.size(), 5u);
    for (auto& r : secondBatch) EXPECT_EQ(r["pName$"], "second");
    std::set<std::string> all;
    for (auto& r : firstBatch) all.insert(r["uuid"].get<std::string>());
    for (auto& r : secondBatch) all.insert(r["uuid"].get<std::string>());
    EXPECT_EQ(all.size(), 106u);  // every record made, each once
    EXPECT_TRUE(LogSendService::Instance().Waiting().empty());
}

TEST_F(Sending, AnswersAreReadAfterControlCharactersGoAndErrorsAreLogged) {
    collector.Start();
    VelkorEndpoints::SetRecordHost(collector.Host());
    struct Case {
        std::string answer;
        bool accepted;
    };
    for (const Case& c :
         {Case{"Request processed successfully.", true},
          Case{"Request processed successfully.\r\n", true}, Case{"Request failed.", false}}) {
        app->ClearLogs();
        collector.SetSingleAnswer(c.answer);
        DataWrapper w = DataWrapper::From(VSessionLog("Menu", std::chrono::seconds(5), 0));
        std::async(std::launch::async, [w] { w.Send(); }).get();
        EXPECT_EQ(app->HasLog("v_sdk_session_data has been sent failed with the response of: "),
                  !c.accepted)
            << c.answer;
    }

    // A batch answer with two failed entries logs two lines; all posted entries go.
    app->ClearLogs();
    collector.SetBatchErrors(Json::array({{{"exception", "bad key"}, {"data", "rec-1"}},
                                          {{"exception", "too old"}, {"data", "rec-2"}}}));
    DWHLog::Log()->PropertyLog("a", "1", 0);
    DWHLog::Log()->PropertyLog("b", "2", 0);
    ASSERT_TRUE(StepUntil([&] { return collector.Count("/batch/event-log-v2") == 1; }));
    engine::ThreadPool::WaitIdle();
    EXPECT_EQ(app->CountLog(" has been sent failed with the response of: "), 2);
    EXPECT_TRUE(app->HasLog("rec-1 has been sent failed with the response of: bad key"));
    EXPECT_TRUE(LogSendService::Instance().Waiting().empty());
}

TEST_F(Sending, RecordsParkedAtAPauseLeaveTheDataFileOnceSent) {
    collector.ReservePort();  // the collector is down: nothing goes before the pause
    VelkorEndpoints::SetRecordHost(collector.Host());
    for (int i = 0; i < 5; ++i) DWHLog::Log()->PropertyLog("parked", std::to_string(i), 0);
    RunDueFlush();
    app->app().SetPaused(true);  // parked in the pool and the pool saved
    std::string file;
    ASSERT_TRUE(engine::Files::Read(DataFilePath(), file));
    ASSERT_TRUE(Json::parse(file).contains(LogSendService::CachedRequestList));

    app->app().SetPaused(false);
    collector.Start(collector.Port());
    clock.Advance(15);
    ASSERT_TRUE(StepUntil([&] { return !collector.BatchedRecords().empty(); }));
    engine::ThreadPool::WaitIdle();
    ASSERT_EQ(collector.BatchedRecords().size(), 5u);
    // Sent: the file no longer lists them, so a kill now costs no second sending.
    ASSERT_TRUE(engine::Files::Read(DataFilePath(), file));
    EXPECT_FALSE(Json::parse(file).contains(LogSendService::CachedRequestList)) << file;

    // The kill: the next launch starts from the file exactly as it is now.
    std::string killedWith = file;
    app->Restart();
    ASSERT_TRUE(engine::Files::WriteAtomic(DataFilePath(), killedWith));
    VelkorProcess::Reset();
    Boot();
    DWHLog::Log()->PropertyLog("after", "1", 0);
    clock.Advance(15);
    ASSERT_TRUE(StepUntil([&] { return collector.BatchedRecords().size() >= 6; }));
    engine::ThreadPool::WaitIdle();
    auto all = collector.BatchedRecords();
    EXPECT_EQ(all.size(), 6u);
    EXPECT_EQ(all.back()["pName$"], "after");
}

TEST_F(Sending, ARecordSentAgainAfterATimeOutKeepsItsId) {
    // The post outlives its time-out and the collector keeps it anyway; the resend
    // carries the same record id, so the collector can drop the repeat.
    collector.Start();
    VelkorEndpoints::SetRecordHost(collector.Host());
    VelkorEndpoints::SetPostTimeoutSeconds(0.3);
    collector.SetMode(Collector::Mode::Slow);
    DWHLog::Log()->PropertyLog("once", "1", 0);
    ASSERT_TRUE(StepUntil([&] { return collector.Held() == 1; }));
    engine::ThreadPool::WaitIdle();  // the flush gave up: the record stays queued
    EXPECT_EQ(LogSendService::Instance().Waiting().size(), 1u);
    collector.SetMode(Collector::Mode::Ok);
    collector.Release();  // ... and the collector commits the first post after all
    clock.Advance(15);
    ASSERT_TRUE(StepUntil([&] { return collector.Count("/batch/event-log-v2") == 2; }));
    engine::ThreadPool::WaitIdle();
    auto batches = collector.Requests("/batch/event-log-v2");
    auto first = Collector::BatchRecords(batches[0]);
    auto second = Collector::BatchRecords(batches[1]);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0]["uuid"], second[0]["uuid"]);
    EXPECT_EQ(first[0]["clientCreateDate"], second[0]["clientCreateDate"]);
    EXPECT_TRUE(LogSendService::Instance().Waiting().empty());
}

TEST_F(Sending, CountsInTheBatchAnswerThatDoNotFitAreDropped) {
    struct Case {
        const char* Answer;
        int Success;
    };
    for (const Case& c : {Case{R"({"successCount": 1e300, "failCount": 0, "errors": []})", 0},
                          Case{R"({"successCount": 2.9, "failCount": true})", 0},
                          Case{R"({"successCount": 3, "failCount": 0})", 3}}) {
        app->ClearLogs();
        auto r = BatchProcessResponse::Parse(c.Answer);
        ASSERT_TRUE(r) << c.Answer;
        EXPECT_EQ(r->successCount, c.Success) << c.Answer;
        EXPECT_EQ(r->failCount, 0) << c.Answer;
        EXPECT_EQ(app->HasLog("\"successCount\""), c.Success == 0) << c.Answer;
    }
    // A parked record's send time out of range is dropped; the record itself is kept.
    auto w = DataWrapper::FromJson(
        Json::parse(R"({"data": "{}", "clientSendTime": 1e300, "event": "v_sdk_level_data"})"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->clientSendTime, 0);
    EXPECT_EQ(w->event, "v_sdk_level_data");
}

TEST_F(Sending, AHostThatOnlyBeginsLikeThisMachineIsRefused) {
    for (const char* host : {"http://127.0.0.1:1@127.0.0.2:8080", "http://127.0.0.1@127.0.0.2:8080",
                             "http://localhost.invalid", "http://127.0.0.1.example.com"}) {
        EXPECT_FALSE(VelkorEndpoints::IsAcceptableHost(host)) << host;
        EXPECT_EQ(VelkorEndpoints::Url(host, "/batch/event-log-v2"), "") << host;
    }
    EXPECT_TRUE(VelkorEndpoints::IsAcceptableHost("http://127.0.0.1:8080"));
    EXPECT_TRUE(VelkorEndpoints::IsAcceptableHost("https://collector.example.com"));
    EXPECT_EQ(app->CountLog("is refused: only https://"), 4) << app->LogText();
}
