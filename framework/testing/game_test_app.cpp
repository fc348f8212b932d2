/*
 * Runs the app for tests with recording or fake services in place of the real ones, and drives it
 * by clicking menu buttons and stepping frames. BuildManagers attaches the hub recorder, and the
 * Start methods then read play starting from the OnNewGame events it has recorded. OpenGame builds
 * the managers itself, so a test can begin there.
 */
#include "framework/testing/game_test_app.h"

#include "engine/ui.h"
#include "framework/custom_event_manager.h"
#include "framework/game_manager.h"
#include "services/ad_mediation.h"
#include "services/analytics.h"
#include "services/attribution.h"
#include "services/browser.h"
#include "services/reachability.h"
#include "services/service.h"
#include "services/service_settings.h"

namespace framework::testing {

GameTestApp::GameTestApp(const engine::testing::TestOptions& options)
    : engine::testing::TestApp(options) {
    ads_ = std::make_shared<services::testing::FakeAdMediation>();
    analytics_ = std::make_shared<services::testing::RecordingAnalytics>();
    attribution_ = std::make_shared<services::testing::RecordingAttribution>();
    reachability_ = std::make_shared<services::testing::FakeReachability>();
    browser_ = std::make_shared<services::testing::RecordingBrowser>();
    sdk_ = std::make_shared<RecordingSdk>();
    Install();
    RegisterPlaceholderHomeScene();
}

GameTestApp::~GameTestApp() {
    // The hub listeners point at the recorder, so they go before the members and the base class
    // are destroyed.
    hub_.Detach();
    services::Service<services::IAdMediation>::Reset();
    services::Service<services::IAnalytics>::Reset();
    services::Service<services::IAttribution>::Reset();
    services::Service<services::IReachability>::Reset();
    services::Service<services::IBrowser>::Reset();
    services::Service<ISdk>::Reset();
    services::ServiceSettings::Reset();
}

void GameTestApp::Install() {
    services::Service<services::IAdMediation>::Set(ads_);
    services::Service<services::IAnalytics>::Set(analytics_);
    services::Service<services::IAttribution>::Set(attribution_);
    services::Service<services::IReachability>::Set(reachability_);
    services::Service<services::IBrowser>::Set(browser_);
    services::Service<ISdk>::Set(sdk_);
}

// Later calls return at once and ignore their options. OpenGame calls this with the defaults, so a
// test with options of its own must call it first.
void GameTestApp::BuildManagers(const AppManagersOptions& options) {
    if (managers_) return;
    managers_ = true;
    BuildAppManagers(options);
    // Attached before the step, so events of the first frame are recorded; those raised while the
    // managers are being built are not.
    if (auto* hub = CustomEventManager::Instance()) hub_.Attach(*hub);
    Step();
}

void GameTestApp::OpenGame(const std::string& scene, GameType type) {
    BuildManagers();
    OpenGameFromHomeList(scene, type);
    Step();  // the load completes, and the scene's objects start, at the end of this frame
    Step();  // their first Update
}

bool GameTestApp::StartTwoPlayers() {
    return ClickButton("GameShell/MainMenu/PVPButton") && WaitForPlay();
}

bool GameTestApp::StartAgainstBot(BotLevel level) {
    const std::string popup = "GameShell/HardModeSelection/SelfPopup/";
    return ClickButton("GameShell/MainMenu/PVEButton") &&
           ClickButton(popup + ToString(level) + "Button") && ClickButton(popup + "PlayButton") &&
           WaitForPlay();
}

bool GameTestApp::StartSinglePlayer() {
    // The recorder keeps its events across games and restarts: with one OnNewGame already
    // recorded, the wait below ends at the second.
    const int games = hub_.Count("OnNewGame");
    if (!ClickButton("GameShell/MainMenu/PVPButton")) return false;
    if (!StepUntil([&] { return hub_.Count("OnNewGame") > games; }, 6)) return false;
    Step();
    return true;
}

// Counts from zero, so an OnNewGame already in the recorder ends the wait at once.
bool GameTestApp::WaitForPlay() {
    if (!StepUntil([this] { return hub_.Count("OnNewGame") > 0; }, 6)) return false;
    Step();
    return true;
}

void GameTestApp::Restart() {
    hub_.Detach();
    TestApp::Restart();
    // Lets the next BuildManagers build again and attach to the new hub. Install puts the same
    // doubles back, with what they have recorded so far.
    managers_ = false;
    Install();
}

std::string GameTestApp::ReadPlainText(const std::string& path) const {
    return engine::StripRichText(ReadText(path));
}

}  // namespace framework::testing
