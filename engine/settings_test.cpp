// The settings store: types, round trip, crash safety, corrupt files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/kill_rounds.h"
#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

TEST(Settings, SteadyFramesOfALoadedStoreAllocateNothing) {
    if (!engine::testing::AllocCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    TestApp app;
    Settings::SetInt("Level_BombMan", 3);
    app.Step(2);  // loaded and written back
    engine::testing::AllocCounter::Start();
    app.Step(10);
    EXPECT_EQ(engine::testing::AllocCounter::Stop(), 0u);
}

TEST(Settings, RoundTripKeepsEachValueItsType) {
    TestApp app;
    Settings::SetInt("Level_BombMan", 3);
    Settings::SetFloat("SFXSetting", 0.25f);
    Settings::SetString("TournamentProgress", "[1,2,2]");
    app.Step();  // written back at the end of the frame
    app.Restart();
    EXPECT_EQ(Settings::GetInt("Level_BombMan", 1), 3);
    EXPECT_FLOAT_EQ(Settings::GetFloat("SFXSetting", 1), 0.25f);
    EXPECT_EQ(Settings::GetString("TournamentProgress"), "[1,2,2]");
    // A value keeps its type: the wrong getter gives the default.
    EXPECT_FLOAT_EQ(Settings::GetFloat("Level_BombMan", -1), -1);
    EXPECT_EQ(Settings::GetInt("SFXSetting", -1), -1);
    EXPECT_EQ(Settings::GetString("Level_BombMan", "none"), "none");
    EXPECT_TRUE(Settings::HasKey("SFXSetting"));
    Settings::DeleteKey("SFXSetting");
    EXPECT_FALSE(Settings::HasKey("SFXSetting"));
}

TEST(Settings, CorruptFileIsMovedAsideAndTheBackupUsed) {
    TestApp app;
    Settings::SetInt("Rate", 1);
    Settings::SaveAndWait();
    Settings::SetInt("Rate", 2);
    Settings::SaveAndWait();  // the backup now holds Rate = 1
    app.app().Shutdown();
    {
        FILE* f = std::fopen(Settings::FilePath().c_str(), "w");
        std::fputs("{\"int\": {\"Rate\": ", f);  // cut off mid-write by something else
        std::fclose(f);
    }
    app.Restart();
    EXPECT_EQ(Settings::GetInt("Rate", -1), 1);
    EXPECT_TRUE(app.HasLog("could not be read"));
    bool aside = false;
    for (auto& e : std::filesystem::directory_iterator(app.DataDir()))
        if (e.path().filename().string().find("settings.json.corrupt-") == 0) aside = true;
    EXPECT_TRUE(aside);
}

TEST(Settings, KilledWriterAlwaysLeavesACompleteState) {
    TestApp app;
    std::string dir = app.DataDir() + "/kill";
    Files::MakeDirs(dir);
    for (int round = 0; round < 25; ++round) {
        pid_t pid = ::fork();
        if (pid == 0) {
            // The child writes full states in a loop through the same atomic replace.
            Application::SetPersistentDataPath(dir);
            Settings::Reload();
            int start = Settings::GetInt("n", 0);
            for (int i = start + 1;; ++i) {
                Settings::SetInt("n", i);
                Settings::SetString("payload", std::string(2000, static_cast<char>('a' + i % 26)));
                Files::WriteAtomic(Settings::FilePath(), Settings::Serialize(), Settings::BackupPath());
            }
        }
        // Let the child write at least once, then kill it somewhere in a later write.
        for (int i = 0; i < 5000 && !Files::Exists(dir + "/settings.json"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + 700 * (round % 7)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        std::string text;
        ASSERT_TRUE(Files::Read(dir + "/settings.json", text)) << "round " << round;
        auto j = JsonUtil::TryParse(text);
        ASSERT_TRUE(j.has_value()) << "round " << round << ": torn file";
        int n = (*j)["int"].value("n", 0);
        std::string payload = (*j)["string"].value("payload", "");
        if (n > 0) {
            EXPECT_EQ(payload, std::string(2000, static_cast<char>('a' + n % 26)));
        }
    }
    EXPECT_FALSE(app.HasLog("could not be read"));
}

namespace {
// Writes `text` as the settings file of the app's data folder, as something other than
// the app would (a hand edit, an older or newer version, damage).
void WriteSettingsFile(const std::string& text) {
    FILE* f = std::fopen(Settings::FilePath().c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

int CountQuarantined(const std::string& dir) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find("settings.json.corrupt-") == 0) ++n;
    return n;
}

// A folder where the writer's temporary file goes makes every write fail, as a full
// disk does, until it is taken away.
struct BlockedWrites {
    std::string tmp = Settings::FilePath() + ".tmp";
    BlockedWrites() { std::filesystem::create_directories(tmp + "/x"); }
    void Lift() { std::filesystem::remove_all(tmp); }
    ~BlockedWrites() { Lift(); }
};
}  // namespace

TEST(Settings, AFailedWriteIsReportedAndTriedAgain) {
    // The consent withdrawal must not silently come back as consent after a full disk.
    struct Case {
        const char* How;
        std::function<void(TestApp&)> Retry;
    };
    const std::vector<Case> cases = {
        {"a later frame", [](TestApp& a) { a.StepSeconds(1.5); }},
        {"the next save", [](TestApp&) { Settings::Save(); }},
        {"quitting", [](TestApp& a) { a.app().Shutdown(); }},
    };
    for (const Case& c : cases) {
        TestApp app;
        Settings::SetInt("GDPR", 1);
        ASSERT_TRUE(Settings::SaveAndWait()) << c.How;
        {
            BlockedWrites blocked;
            Settings::SetInt("GDPR", 2);
            EXPECT_FALSE(Settings::SaveAndWait()) << c.How;
            app.Step(3);  // frames inside the back-off do not hammer the disk
            Files::FlushWrites();
            EXPECT_EQ(app.CountLog("could not be saved"), 1) << c.How << "\n" << app.LogText();
            blocked.Lift();
            c.Retry(app);
            Files::FlushWrites();
        }
        app.Restart();
        EXPECT_EQ(Settings::GetInt("GDPR", -1), 2) << c.How;
    }
}

TEST(Settings, ANonFiniteFloatIsRefusedAndTheOldValueStays) {
    for (float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        TestApp app;
        Settings::SetFloat("SFXSetting", 0.5f);
        Settings::SetInt("GDPR", 1);
        Settings::SetFloat("SFXSetting", bad);
        EXPECT_FLOAT_EQ(Settings::GetFloat("SFXSetting", -1), 0.5f) << bad;
        EXPECT_TRUE(app.HasLog("not a finite number")) << bad;
        ASSERT_TRUE(Settings::SaveAndWait());
        app.Restart();
        EXPECT_FLOAT_EQ(Settings::GetFloat("SFXSetting", -1), 0.5f) << bad;
        EXPECT_EQ(Settings::GetInt("GDPR", -1), 1) << bad;
        EXPECT_FALSE(app.HasLog("could not be read")) << bad;
    }
}

TEST(Settings, ABadValueIsDroppedAloneAndEveryGoodKeyKept) {
    // Each case puts one bad value beside the good ones; the file itself is kept.
    struct Case {
        const char* Section;
        const char* Key;
        const char* Bad;
    };
    const std::vector<Case> cases = {
        {"int", "GDPR", "\"yes\""},           // wrong type
        {"int", "GDPR", "null"},              // a null
        {"int", "GDPR", "1e300"},             // far out of range
        {"int", "GDPR", "1099511627776"},     // 2^40: out of an int's range
        {"int", "GDPR", "2.9"},               // a fraction where a whole number belongs
        {"int", "GDPR", "true"},              // a flag is not a number
        {"int", "GDPR", "{\"v\": 1}"},        // a nested object where a number belongs
        {"float", "SFXSetting", "\"NaN\""},   // NaN as text
        {"float", "SFXSetting", "null"},      // what a non-finite float used to become
        {"float", "SFXSetting", "1e39"},      // beyond a float
        {"float", "SFXSetting", "[0.5]"},
        {"string", "TournamentProgress", "12"},
    };
    for (const Case& c : cases) {
        TestApp app;
        Json j = Json::parse(R"({"int": {"Rate": 1, "Level_BombMan": 4},
                                 "float": {"BGMusicSetting": 0.25},
                                 "string": {"Favourite Bomb Man": "1"}})");
        j[c.Section][c.Key] = Json::parse(c.Bad);
        app.app().Shutdown();
        WriteSettingsFile(j.dump());
        app.Restart();
        std::string why = std::string(c.Section) + "." + c.Key + " = " + c.Bad;
        EXPECT_EQ(Settings::GetInt("Rate", -1), 1) << why;
        EXPECT_EQ(Settings::GetInt("Level_BombMan", -1), 4) << why;
        EXPECT_FLOAT_EQ(Settings::GetFloat("BGMusicSetting", -1), 0.25f) << why;
        EXPECT_EQ(Settings::GetString("Favourite Bomb Man", "none"), "1") << why;
        EXPECT_FALSE(Settings::HasKey(c.Key)) << why;  // its default applies
        EXPECT_EQ(app.CountLog(std::string("\"") + c.Key + "\""), 1) << why << "\n" << app.LogText();
        EXPECT_EQ(CountQuarantined(app.DataDir()), 0) << why;
    }
}

TEST(Settings, ASectionOfTheWrongShapeCostsOnlyItsOwnValues) {
    TestApp app;
    app.app().Shutdown();
    WriteSettingsFile(R"({"int": {"Rate": 1}, "float": 5, "string": {"a": "b"}})");
    app.Restart();
    EXPECT_EQ(Settings::GetInt("Rate", -1), 1);
    EXPECT_EQ(Settings::GetString("a"), "b");
    EXPECT_TRUE(app.HasLog("\"float\" is not an object"));
}

TEST(Settings, FilesThatAreNoSettingsFileAreSetAsideEachUnderItsOwnName) {
    // Every kind is set aside and the backup used; all of them happen within a second
    // or two, and each keeps its own quarantined copy.
    struct Case {
        const char* Kind;
        std::string Text;
    };
    const std::vector<Case> cases = {
        {"nested 100,000 deep", std::string(100000, '[') + std::string(100000, ']')},
        {"a 5 MB string value", "{\"string\": {\"x\": \"" + std::string(5 << 20, 'a') + "\"}}"},
        {"a list", "[1, 2]"},
        {"empty", ""},
        {"binary", std::string("\x00\xff\xfe{\x01", 5)},
    };
    TestApp app;
    Settings::SetInt("Rate", 1);
    ASSERT_TRUE(Settings::SaveAndWait());
    Settings::SetInt("Rate", 2);
    ASSERT_TRUE(Settings::SaveAndWait());  // the backup now holds Rate = 1
    int n = 0;
    for (const Case& c : cases) {
        app.app().Shutdown();
        WriteSettingsFile(c.Text);
        app.Restart();
        EXPECT_EQ(Settings::GetInt("Rate", -1), 1) << c.Kind;
        EXPECT_TRUE(app.HasLog("could not be read")) << c.Kind;
        EXPECT_EQ(CountQuarantined(app.DataDir()), ++n) << c.Kind;
        app.ClearLogs();
        // A new main file; with no main file to keep, the backup still holds Rate = 1.
        Settings::SetInt("Rate", 2);
        ASSERT_TRUE(Settings::SaveAndWait());
    }
}

TEST(Settings, AFolderInPlaceOfTheFileIsRefusedInOneLine) {
    TestApp app;
    app.app().Shutdown();
    std::filesystem::remove(Settings::FilePath());
    std::filesystem::create_directories(Settings::FilePath() + "/inside");
    app.Restart();
    Settings::SetInt("GDPR", 2);
    app.Step(120);
    EXPECT_FALSE(Settings::SaveAndWait());
    EXPECT_EQ(Settings::GetInt("GDPR", -1), 2);  // kept for this run
    Files::FlushWrites();
    EXPECT_EQ(app.CountLog("is a folder, not a file"), 1) << app.LogText();
    int errors = 0;
    for (auto& l : app.Logs()) errors += l.level == LogLevel::Error;
    EXPECT_EQ(errors, 1) << app.LogText();
}

// The child of the kill rounds below: saves a growing counter with a payload that
// must match it, and reports each value SaveAndWait acknowledged.
TEST(SettingsKill, DISABLED_Child) {
    std::string dir = engine::testing::KillChildDir();
    if (dir.empty()) return;
    Application::SetPersistentDataPath(dir);
    Settings::Reload();
    for (int i = Settings::GetInt("n", 0) + 1;; ++i) {
        Settings::SetInt("n", i);
        Settings::SetString("payload", std::string(2000, static_cast<char>('a' + i % 26)));
        if (Settings::SaveAndWait()) engine::testing::KillChildAck(i);
    }
}

TEST(SettingsKill, EveryAcknowledgedSaveSurvivesAKill) {
    TestApp app;
    std::string dir = app.DataDir() + "/kill";
    Files::MakeDirs(dir);
    int lost = 0, torn = 0;
    engine::testing::RunKillRounds(
        "SettingsKill.DISABLED_Child", dir, engine::testing::KillRoundsFromEnv(20),
        [&](int round, int acked) {
            ASSERT_GT(acked, 0) << "round " << round << ": the child never saved";
            std::string text;
            auto j = Files::Read(dir + "/settings.json", text) ? JsonUtil::TryParse(text)
                                                               : std::nullopt;
            if (!j) {
                ++torn;
                return;
            }
            int n = (*j)["int"].value("n", 0);
            if (n < acked) ++lost;
            EXPECT_EQ((*j)["string"].value("payload", ""),
                      std::string(2000, static_cast<char>('a' + n % 26)))
                << "round " << round;
        });
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(lost, 0);
    std::printf("settings store: %d kills, %d torn files, %d acknowledged values lost\n",
                engine::testing::KillRoundsFromEnv(20), torn, lost);
}

// Frames that change nothing stored cost the store no allocation (its end-of-frame check
// runs in every frame of every game).
TEST(Settings, AFrameThatChangesNothingAllocatesNothing) {
    if (!engine::testing::AllocCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    TestApp app;
    Settings::SetInt("Level_BombMan", 3);
    app.Step(3);
    Files::FlushWrites();
    app.Step(3);
    engine::testing::AllocCounter::Start();
    Settings::EndOfFrame();
    EXPECT_EQ(engine::testing::AllocCounter::Stop(), 0u);
}
