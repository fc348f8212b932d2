#pragma once
// The harness for framework and game tests: a TestApp with the service doubles
// installed, the first scene's managers, and OpenGame(NAME), which opens a game scene
// as its entry in the home list would.
//
//   GameTestApp app;
//   app.OpenGame("TestDuel");
//   app.ClickButton("GameShell/MainMenu/PVPButton");
//   app.StepSeconds(4);
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/test_app.h"
#include "framework/app_managers.h"
#include "framework/sdk_bridge.h"
#include "framework/testing/hub_recorder.h"
#include "services/testing/fake_ad_mediation.h"
#include "services/testing/fake_reachability.h"
#include "services/testing/recording_analytics.h"
#include "services/testing/recording_attribution.h"
#include "services/testing/recording_browser.h"

namespace framework {
// Test names and failure messages show a bot level by its name.
inline void PrintTo(BotLevel level, std::ostream* os) {
    *os << ToString(level);
}
}  // namespace framework

namespace framework::testing {

// Records the calls to the maker's SDK instead of making them.
class RecordingSdk : public ISdk {
  public:
    struct AdsCall {
        int MaxPassedLevel;
        AdType Type;
        std::string AdWhere;
    };
    int InitCalls = 0;
    std::string Id = "test-device-id";
    std::vector<AdsCall> AdsLogs;
    std::vector<std::string> PropertyLogs;
    int LevelLogs = 0, ResourceLogs = 0;

    void Init() override { ++InitCalls; }
    std::string DeviceId() override { return Id; }
    void AdsLog(int maxPassedLevel, AdType type, const std::string& adWhere) override {
        AdsLogs.push_back({maxPassedLevel, type, adWhere});
    }
    void ResourceLog(int, FlowType, const std::string&, const std::string&, const std::string&,
                     int64_t) override {
        ++ResourceLogs;
    }
    void LevelLog(int, int, int, const std::string&, LevelStatus) override { ++LevelLogs; }
    void PropertyLog(int, const std::string& name, const std::string&, int) override {
        PropertyLogs.push_back(name);
    }
};

class GameTestApp : public engine::testing::TestApp {
  public:
    GameTestApp() : GameTestApp(engine::testing::TestOptions{}) {}
    explicit GameTestApp(const engine::testing::TestOptions& options);
    ~GameTestApp();

    services::testing::FakeAdMediation& Ads() { return *ads_; }
    services::testing::RecordingAnalytics& Analytics() { return *analytics_; }
    services::testing::RecordingAttribution& Attribution() { return *attribution_; }
    services::testing::FakeReachability& Reachability() { return *reachability_; }
    services::testing::RecordingBrowser& Browser() { return *browser_; }
    RecordingSdk& SdkCalls() { return *sdk_; }
    // Every hub event since the managers were built.
    HubRecorder& Hub() { return hub_; }

    // Builds the first scene's managers (once per run) and steps a frame, so they have
    // started.
    void BuildManagers(const AppManagersOptions& options = {});
    // The managers, then `scene` opened as from the home list; steps until the scene's
    // objects have started.
    void OpenGame(const std::string& scene, GameType type = GameType::TwoPlayer);
    // A new run of the app over the same data folder; the doubles stay.
    void Restart();

    // The two-player match started through the menu as a player would, or the match
    // against the bot at `level` (through the level choice); then the countdown until
    // play starts, and one frame more, so objects made as play starts have started.
    // False when a button is missing or play does not start.
    bool StartTwoPlayers();
    bool StartAgainstBot(BotLevel level);
    // A single-player game's Play, then the countdown until play starts and one frame
    // more; counted from the new games before the press, so a second game (or a game in a
    // later run of the app) starts the same way.
    bool StartSinglePlayer();

    // The text shown at a path with its colour markup removed.
    std::string ReadPlainText(const std::string& path) const;

  private:
    bool WaitForPlay();
    void Install();
    std::shared_ptr<services::testing::FakeAdMediation> ads_;
    std::shared_ptr<services::testing::RecordingAnalytics> analytics_;
    std::shared_ptr<services::testing::RecordingAttribution> attribution_;
    std::shared_ptr<services::testing::FakeReachability> reachability_;
    std::shared_ptr<services::testing::RecordingBrowser> browser_;
    std::shared_ptr<RecordingSdk> sdk_;
    HubRecorder hub_;
    bool managers_ = false;
};

}  // namespace framework::testing
