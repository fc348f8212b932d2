// The settings store: types, round trip, crash safety, corrupt files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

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
