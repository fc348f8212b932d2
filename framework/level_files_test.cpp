// Level files: shipped text read by resource path, and writes that land whole and in
// order.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/threads.h"
#include "framework/save_and_load_data.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/scratch_assets.h"

namespace framework {
namespace {

using testing::GameTestApp;

using AssetsFolder = testing::ScratchAssets;

TEST(LevelFiles, ReadingShippedLevels) {
    GameTestApp app;
    AssetsFolder assets(app.DataDir());
    assets.Write("MummyAttackLevels/Level_1.txt",
                 R"({"PositionXJsonList":[1.5],"PositionYJsonList":[-2]})");
    assets.Write("MummyAttackLevels/Level_2.txt", "");
    assets.Write("MummyAttackLevels/Level_3.txt", "{\"PositionXJsonList\":[1,");

    std::string text = SaveAndLoadData::LoadDataFromResource("MummyAttackLevels/Level_1");
    auto level = engine::JsonUtil::TryParse(text);
    ASSERT_TRUE(level.has_value());
    EXPECT_FLOAT_EQ((*level)["PositionXJsonList"][0].get<float>(), 1.5f);

    // An empty asset is empty text, without a log line.
    EXPECT_EQ(SaveAndLoadData::LoadDataFromResource("MummyAttackLevels/Level_2"), "");
    EXPECT_FALSE(app.HasLog("NOT EXIST"));
    // A malformed one comes back as it is: the game's parse fails and it uses no level.
    std::string broken = SaveAndLoadData::LoadDataFromResource("MummyAttackLevels/Level_3");
    EXPECT_EQ(broken, "{\"PositionXJsonList\":[1,");
    EXPECT_FALSE(engine::JsonUtil::TryParse(broken).has_value());
    // A missing one, and a path that leaves the assets folder.
    EXPECT_EQ(SaveAndLoadData::LoadDataFromResource("MummyAttackLevels/Level_9"), "");
    EXPECT_EQ(app.CountLog("MummyAttackLevels/Level_9 NOT EXIST: "), 1);
    EXPECT_EQ(SaveAndLoadData::LoadDataFromResource("../settings"), "");
    EXPECT_EQ(app.CountLog("../settings NOT EXIST: "), 1);
    EXPECT_EQ(app.CountLog("Resources:"), 0);  // one line per failure, the one above
}

TEST(LevelFiles, DataFolderFiles) {
    GameTestApp app;
    EXPECT_EQ(SaveAndLoadData::ReadJson("Progress"), "");
    EXPECT_TRUE(app.HasLog("File not exist"));
    EXPECT_FALSE(SaveAndLoadData::CheckFileExist("Progress"));
    SaveAndLoadData::SaveJson("Progress", "{\"level\":3}");
    engine::Files::FlushWrites();
    EXPECT_TRUE(SaveAndLoadData::CheckFileExist("Progress"));
    EXPECT_EQ(SaveAndLoadData::ReadJson("Progress"), "{\"level\":3}");
    EXPECT_TRUE(engine::Files::Exists(app.DataDir() + "/Progress.txt"));
    // Names stay inside the data folder.
    SaveAndLoadData::SaveJson("../escape", "x");
    engine::Files::FlushWrites();
    EXPECT_TRUE(app.HasLog("Refused to write outside the data folders: ../escape"));
    EXPECT_FALSE(engine::Files::Exists(std::filesystem::path(app.DataDir()).parent_path().string() +
                                       "/escape.txt"));
}

TEST(LevelFiles, WritesOfOnePathLandWholeAndInOrder) {
    GameTestApp app;
    AssetsFolder assets(app.DataDir());
    const std::string big(64 * 1024, 'x');
    for (int i = 0; i < 200; ++i) {
        engine::Json j = {{"version", i}, {"payload", big}};
        SaveAndLoadData::SaveDataToResource("/PikachuLevel/Level_" + std::to_string(i % 3),
                                            j.dump());
    }
    engine::Files::FlushWrites();
    for (int k = 0; k < 3; ++k) {
        std::string text;
        ASSERT_TRUE(engine::Files::Read(
            assets.Dir() + "/PikachuLevel/Level_" + std::to_string(k) + ".txt", text));
        auto j = engine::JsonUtil::TryParse(text);
        ASSERT_TRUE(j.has_value()) << "a torn file";
        // The last write of each path is what stays.
        const int last[3] = {198, 199, 197};
        EXPECT_EQ((*j)["version"].get<int>(), last[k]);
    }
    for (auto& e : std::filesystem::directory_iterator(assets.Dir() + "/PikachuLevel"))
        EXPECT_EQ(e.path().extension(), ".txt") << e.path();
}

// A level tool hears on the main thread, after the write, whether its file landed and
// why not: a written file, a folder that cannot be made, a path that leaves the folder.
TEST(LevelFiles, AToolHearsHowItsWriteWentAfterIt) {
    GameTestApp app;
    AssetsFolder assets(app.DataDir());
    assets.Write("Blocked", "a file where a folder should be");
    struct Case {
        const char* Path;
        bool Ok;
        const char* Reason;
    };
    for (const Case& c : {Case{"/Tool/Level_1", true, ""},
                          Case{"/Blocked/Level_1", false, "Could not make the folder"},
                          Case{"/../Level_1", false, "Refused to write outside"}}) {
        std::vector<std::pair<bool, std::string>> heard;
        SaveAndLoadData::SaveDataToResource(c.Path, "{}", [&](bool ok, const std::string& why) {
            EXPECT_TRUE(engine::MainThread::IsMainThread());
            heard.emplace_back(ok, why);
        });
        EXPECT_TRUE(heard.empty()) << "not before the write";
        engine::Files::FlushWrites();
        app.Step();
        ASSERT_EQ(heard.size(), 1u) << c.Path;
        EXPECT_EQ(heard[0].first, c.Ok) << c.Path;
        EXPECT_NE(heard[0].second.find(c.Reason), std::string::npos) << heard[0].second;
    }
    std::string text;
    EXPECT_TRUE(engine::Files::Read(assets.Dir() + "/Tool/Level_1.txt", text));
    EXPECT_EQ(text, "{}");
}

}  // namespace
}  // namespace framework
