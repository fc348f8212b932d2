// The data pool: its file survives a kill in the middle of a save, a damaged file
// starts a fresh pool with a logged error, values of the wrong kind read as absent,
// and counters updated from many threads lose nothing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/testing/kill_rounds.h"
#include "sdk/core/v_data_pool.h"
#include "sdk/testing/sdk_fixture.h"

using namespace sdk;
using Json = engine::Json;

namespace {
class DataPool : public sdk::testing::SdkTest {
  protected:
    // A new process reading the file as it is now.
    VDataPool& Reopened() {
        VSingleton<VDataPool>::ResetInstance();
        return VDataPool::Instance();
    }
};
}  // namespace

TEST_F(DataPool, AKillDuringASaveLeavesTheLastCompleteFile) {
    auto& pool = VDataPool::Instance();
    // A pool of some size, so that a write takes long enough to be interrupted.
    for (int i = 0; i < 400; ++i) pool.Save("filler_" + std::to_string(i), std::string(64, 'x'));
    pool.Save("generation", 0);
    pool.SaveData();

    for (int round = 0; round < 25; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves again and again, each time with a higher generation.
            for (int g = 1;; ++g) {
                pool.Save("generation", round * 1000000 + g);
                pool.SaveData();
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + (round * 7919) % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        std::string text;
        ASSERT_TRUE(engine::Files::Read(DataFilePath(), text)) << "round " << round;
        auto j = engine::JsonUtil::TryParse(text);
        ASSERT_TRUE(j && j->is_object()) << "round " << round << ": a half-written file";
        EXPECT_EQ(j->size(), 401u) << "round " << round;
        EXPECT_TRUE(j->contains("generation"));
    }
    // And the next launch reads it as a whole pool.
    auto& again = Reopened();
    EXPECT_EQ(again.GetOrDefault("filler_399", std::string()), std::string(64, 'x'));
    EXPECT_GE(again.GetOrDefault("generation", -1), 0);
}

TEST_F(DataPool, ADamagedFileStartsAFreshPoolWithALoggedError) {
    const std::string damaged[] = {"",
                                   "{",
                                   "{\"VDeviceInfoRepo_Device_Id\": \"\\\"abc",
                                   "not json at all",
                                   "[1, 2, 3]",
                                   "\"a string\"",
                                   std::string("\x00\xff\xfe", 3),
                                   // Nested 100,000 deep: it used to crash every start.
                                   "{\"k\": " + std::string(100000, '[') +
                                       std::string(100000, ']') + "}",
                                   // Far larger than any pool.
                                   "{\"k\": \"" + std::string(17 << 20, 'a') + "\"}"};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 40));
        engine::Files::MakeDirs(app->DataDir() + "/data/Sdk");
        ASSERT_TRUE(engine::Files::WriteAtomic(DataFilePath(), text));
        app->ClearLogs();
        auto& pool = Reopened();
        EXPECT_TRUE(pool.Snapshot().empty());
        EXPECT_TRUE(app->HasLog("VDataPool > the data file")) << app->LogText();
        // The next save replaces it with a valid file.
        pool.Save("Session_Count", 3);
        pool.SaveData();
        EXPECT_EQ(Reopened().GetOrDefault("Session_Count", 0), 3);
    }
}

TEST_F(DataPool, ValuesAreStoredAsJsonTextAndAWrongKindReadsAsAbsent) {
    auto& pool = VDataPool::Instance();
    pool.SetText("level", "abc");
    EXPECT_EQ(pool.GetOrDefault("level", 4), 4);
    EXPECT_EQ(pool.GetText("level"), "abc");  // a plain read stores nothing
    EXPECT_EQ(pool.GetOrSet("level", 7), 7);
    EXPECT_EQ(pool.GetText("level"), "7");

    pool.Save("name", std::string("Ann"));
    pool.Save("flag", true);
    pool.Save("when", VDateTime::FromUnix(0, 7 * 60));
    EXPECT_EQ(pool.GetText("name"), "\"Ann\"");
    EXPECT_EQ(pool.GetText("when"), "\"1970-01-01 07:00:00+07:00\"");
    EXPECT_EQ(pool.GetOrDefault("flag", 0), 0);  // a bool is not an int
    EXPECT_EQ(pool.GetOrDefault("name", 1), 1);

    // A null result removes the key, also from the file at the next save.
    pool.Compute<int>("level", [](bool, int) -> std::optional<int> { return std::nullopt; });
    EXPECT_FALSE(pool.HasKey("level"));
    pool.SaveData();
    std::string file;
    ASSERT_TRUE(engine::Files::Read(DataFilePath(), file));
    Json j = Json::parse(file);
    EXPECT_FALSE(j.contains("level"));
    EXPECT_EQ(j["name"], "\"Ann\"");  // the file maps each key to the value's JSON text
    EXPECT_EQ(Reopened().GetOrDefault("when", VDateTime{}).UnixSeconds(), 0);
}

TEST_F(DataPool, CounterUpdatesFromManyThreadsAreNeverLost) {
    auto& pool = VDataPool::Instance();
    constexpr int kThreads = 8, kEach = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&pool] {
            for (int i = 0; i < kEach; ++i) {
                pool.Compute<int>("counter", [&pool](bool has, int n) -> std::optional<int> {
                    // A nested update of the same key on the same thread re-enters.
                    pool.Compute<int>("counter_nested",
                                      [](bool, int m) -> std::optional<int> { return m + 1; });
                    return has ? n + 1 : 1;
                });
                pool.Save("noise", i);  // plain writes alongside
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(pool.GetOrDefault("counter", 0), kThreads * kEach);
    EXPECT_EQ(pool.GetOrDefault("counter_nested", 0), kThreads * kEach);
}

// The child of the kill rounds below: a growing counter and a payload that must match
// it, each value reported once SaveData says it is on disk.
TEST(DataPoolKill, DISABLED_Child) {
    std::string dir = engine::testing::KillChildDir();
    if (dir.empty()) return;
    engine::Application::SetPersistentDataPath(dir);
    auto& pool = VDataPool::Instance();
    for (int i = pool.GetOrDefault("n", 0) + 1;; ++i) {
        pool.Save("n", i);
        pool.Save("payload", std::string(2000, static_cast<char>('a' + i % 26)));
        if (pool.SaveData()) engine::testing::KillChildAck(i);
    }
}

TEST_F(DataPool, EveryAcknowledgedSaveSurvivesAKill) {
    std::string dir = app->DataDir() + "/kill";
    int lost = 0, torn = 0;
    const int rounds = engine::testing::KillRoundsFromEnv(20);
    engine::testing::RunKillRounds("DataPoolKill.DISABLED_Child", dir, rounds,
                                   [&](int round, int acked) {
                                       ASSERT_GT(acked, 0) << "round " << round;
                                       std::string text;
                                       engine::Files::Read(dir + "/data/Sdk/Data.txt", text);
                                       auto j = engine::JsonUtil::TryParse(text);
                                       if (!j || !j->is_object()) {
                                           ++torn;
                                           return;
                                       }
                                       int n = std::stoi(j->value("n", std::string("0")));
                                       if (n < acked) ++lost;
                                   });
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(lost, 0);
    std::printf("data pool: %d kills, %d torn files, %d acknowledged values lost\n", rounds, torn,
                lost);
}
