// The level-sheet import tool against a loopback spreadsheet service: the sheet cut into
// levels and written as level files, the request's address with every piece encoded, the
// fetch button held until every file of the fetch is on disk, and each failure logged
// with nothing written.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/files.h"
#include "engine/json.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/scratch_assets.h"
#include "games/solo/pikachu/fetch_data.h"
#include "games/solo/pikachu/scene.h"

namespace games {
namespace {

using framework::testing::GameTestApp;
using framework::testing::ScratchAssets;

// The spreadsheet service's stand-in: answers the values endpoint with `Reply` (or
// `Status`), after `DelayMs`, and keeps each request's raw target.
struct SheetService {
    httplib::Server svr;
    std::thread thread;
    int port = 0;
    std::mutex m;
    std::string Reply = "{}";
    int Status = 200;
    int DelayMs = 0;
    std::vector<std::string> Targets;

    SheetService() {
        svr.Get(R"(/v4/spreadsheets/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::string reply;
            int status, delay;
            {
                std::lock_guard<std::mutex> lock(m);
                Targets.push_back(req.target);
                reply = Reply;
                status = Status;
                delay = DelayMs;
            }
            if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            res.status = status;
            res.set_content(reply, "application/json");
        });
        port = svr.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { svr.listen_after_bind(); });
        while (!svr.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SheetService() {
        svr.stop();
        thread.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port); }
    size_t Requests() {
        std::lock_guard<std::mutex> lock(m);
        return Targets.size();
    }
};

// A sheet's rows as the service answers them.
std::string SheetReply(const std::vector<std::vector<std::string>>& rows) {
    return engine::JsonUtil::Dump(engine::Json{{"range", "Level!A1:Z99"}, {"majorDimension", "ROWS"}, {"values", rows}});
}
// One design: a title row and 12 board rows, each of 8 cells ("x" on the even cells of
// the first `cardRows` rows).
std::vector<std::vector<std::string>> Design(const std::string& title, int cardRows) {
    std::vector<std::vector<std::string>> rows{{title}};
    for (int r = 0; r < 12; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < 8; ++c) row.push_back(r < cardRows && c % 2 == 0 ? "x" : "");
        rows.push_back(row);
    }
    return rows;
}

class ToolApp : public GameTestApp {
  public:
    static constexpr const char* kFetch = "FetchDataCanvas/FetchLevelDataButton";
    SheetService Service;
    ScratchAssets Assets{DataDir()};

    ToolApp() {
        RegisterPikachuScene();
        LoadScene(kPikachuFetchDataScene);
        Step();
        Tool()->ServiceAddress = Service.Address();
        Tool()->GoogleSheetID = "1AbC-sheet_id";
        Tool()->APIKey = "AIzaKey";
    }
    FetchData* Tool() const { return engine::FindObjectOfType<FetchData>(); }
    engine::Button* FetchButton() const { return Find<engine::Button>(kFetch); }
    // Steps frames (a millisecond of real time apart, for the request and the writes,
    // which run on threads of their own) until `done`, for up to five seconds.
    bool StepUntilReal(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Presses fetch and steps until the button takes presses again.
    bool Fetch() {
        if (!ClickButton(kFetch)) return false;
        return StepUntilReal([&] { return FetchButton()->Interactable; });
    }
    std::string File(int i) const {
        std::string text;
        engine::Files::Read(Assets.Dir() + "/PikachuLevel/Level_" + std::to_string(i) + ".txt", text);
        return text;
    }
};

TEST(PikachuFetchData, TheSheetIsCutIntoLevelsOfThirteenRowsAndWrittenInOrder) {
    ToolApp app;
    auto rows = Design("Level 0", 2);
    // Only exactly "x" holds a card; a short row leaves the rest empty; cells after the
    // eighth are not read.
    rows[3] = {"X", " x", "x ", "x", "x"};
    rows[4] = {"", "", "", "", "", "", "", "", "x", "x"};
    auto second = Design("Level 1", 12);
    rows.insert(rows.end(), second.begin(), second.end());
    rows.push_back({"Level 2 (a title row alone)"});
    app.Service.Reply = SheetReply(rows);
    ASSERT_TRUE(app.Fetch());

    // Level 0: rows 0 and 1 have cards at cells 0, 2, 4, 6 (the sheet's columns in the
    // file's order), row 2 at the two exact "x" cells, row 3 none.
    PikachuLevel zero = PikachuLevel::Empty();
    for (size_t r = 0; r < 2; ++r)
        for (size_t c = 0; c < 8; c += 2) zero.BoardData[r][c] = true;
    zero.BoardData[2][3] = true;
    zero.BoardData[2][4] = true;
    EXPECT_EQ(app.File(0), PikachuLevel_ToJson(zero));
    PikachuLevelRead one = PikachuLevel_Parse(app.File(1));
    ASSERT_TRUE(one.Level) << one.Error;
    EXPECT_EQ(one.Level->CardCount(), 48);
    EXPECT_EQ(app.File(2), PikachuLevel_ToJson(PikachuLevel::Empty())) << "the last block keeps false";
    EXPECT_EQ(app.File(3), "");
    EXPECT_EQ(app.Tool()->LevelWaveData.values.size(), 27u);

    // The check button reads level 1 back.
    ASSERT_TRUE(app.ClickButton("FetchDataCanvas/LoadDataButton"));
    EXPECT_TRUE(app.HasLog("PikachuLevel/Level_1 reads back: 48 cards"));
}

TEST(PikachuFetchData, EachPieceOfTheAddressAndTheKeyAreEncoded) {
    ToolApp app;
    app.Tool()->GoogleSheetID = "id/../x?y";
    app.Tool()->SkillSheetName = "Level 2#a&b";
    app.Tool()->APIKey = "k&ey=1 +";
    app.Tool()->ServiceAddress = app.Service.Address() + "/";
    app.Service.Reply = SheetReply({});
    ASSERT_TRUE(app.Fetch());
    ASSERT_EQ(app.Service.Requests(), 1u);
    EXPECT_EQ(app.Service.Targets[0],
              "/v4/spreadsheets/id%2F..%2Fx%3Fy/values/Level%202%23a%26b?key=k%26ey%3D1%20%2B");
    EXPECT_FALSE(app.HasLog("k&ey")) << "the key is never logged";
}

// The button comes back only when every file of the fetch is on disk, and a press while
// a fetch runs sends nothing.
TEST(PikachuFetchData, TheButtonWaitsForTheDownloadAndEveryWriteOfIt) {
    ToolApp app;
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 6; ++i) {
        auto d = Design("Level " + std::to_string(i), i + 1);
        rows.insert(rows.end(), d.begin(), d.end());
    }
    app.Service.Reply = SheetReply(rows);
    app.Service.DelayMs = 200;
    ASSERT_TRUE(app.ClickButton(ToolApp::kFetch));
    EXPECT_FALSE(app.FetchButton()->Interactable);
    EXPECT_TRUE(app.Tool()->Busy());
    app.Tool()->FetchLevelData();  // as a second press would
    ASSERT_TRUE(app.StepUntilReal([&] { return app.FetchButton()->Interactable; }));
    // At the first frame it is back, every file is whole.
    for (int i = 0; i < 6; ++i) {
        PikachuLevelRead r = PikachuLevel_Parse(app.File(i));
        ASSERT_TRUE(r.Level) << i << ": " << r.Error;
        EXPECT_EQ(r.Level->CardCount(), 4 * (i + 1));
    }
    EXPECT_EQ(app.Service.Requests(), 1u);
}

TEST(PikachuFetchData, FailuresAreLoggedWriteNothingAndGiveTheButtonBack) {
    struct Case {
        const char* What;
        int Status;
        std::string Reply;
        const char* Setting;  // a setting emptied, or ""
        const char* Log;
        bool Requested;
    };
    const Case cases[] = {
        {"an error status", 500, "{}", "", "Protocol Error", true},
        {"a reply that is not JSON", 200, "<html>", "", "Data Processing Error", true},
        {"an empty sheet name", 200, SheetReply(Design("L", 2)), "SkillSheetName", "sheetName empty", false},
        {"no key", 200, SheetReply(Design("L", 2)), "APIKey", "needs the settings DUOPLAY_SHEETS_KEY", false},
        {"no values", 200, "{\"range\":\"Level\"}", "", "", true},
        {"an odd design", 200, [] {
             auto d = Design("L", 1);
             d[1][0] = "";
             return SheetReply(d);
         }(),
         "", "Level_0 has an odd number of cards (3): not written", true},
    };
    for (const Case& c : cases) {
        ToolApp app;
        app.Service.Status = c.Status;
        app.Service.Reply = c.Reply;
        if (std::string(c.Setting) == "SkillSheetName") app.Tool()->SkillSheetName = "";
        if (std::string(c.Setting) == "APIKey") app.Tool()->APIKey = "";
        ASSERT_TRUE(app.Fetch()) << c.What;
        if (*c.Log) {
            EXPECT_TRUE(app.HasLog(c.Log)) << c.What;
        }
        EXPECT_EQ(app.Service.Requests(), c.Requested ? 1u : 0u) << c.What;
        EXPECT_EQ(app.File(0), "") << c.What;
        EXPECT_FALSE(app.Tool()->Busy()) << c.What;
    }
    // Nothing listening there: a connection error.
    ToolApp app;
    app.Tool()->ServiceAddress = "http://127.0.0.1:1";
    ASSERT_TRUE(app.Fetch());
    EXPECT_TRUE(app.HasLog("Connection Error"));
}

}  // namespace
}  // namespace games
