#pragma once
// The harness for shell tests and cross-subsystem flows: GameTestApp with the shell's
// scenes and the doubles of remote configuration, notifications, the platform's API
// level, the store review and the consent form (the local consent service with a view
// that waits for the test's answer).
//
//   ShellTestApp app;
//   app.BuildManagers(app.TestGames(12));   // the session with a list of test games
//   app.LoadScene(shell::kFirstScene);
//   app.StepUntilHome();
#include <memory>
#include <string>
#include <vector>

#include "framework/testing/game_test_app.h"
#include "services/consent.h"
#include "services/testing/fake_consent.h"
#include "services/testing/fake_notifications.h"
#include "services/testing/fake_remote_config.h"
#include "services/testing/fake_review.h"
#include "shell/game_list.h"

namespace shell::testing {

class ShellTestApp : public framework::testing::GameTestApp {
  public:
    ShellTestApp() : ShellTestApp(engine::testing::TestOptions{}) {}
    explicit ShellTestApp(const engine::testing::TestOptions& options);
    ~ShellTestApp();

    services::testing::FakeRemoteConfig& RemoteConfig() { return *remoteConfig_; }
    services::testing::FakeNotifications& Notifications() { return *notifications_; }
    services::testing::FakePlatformBridge& Platform() { return *platform_; }
    services::testing::FakeInAppReview& Review() { return *review_; }
    services::testing::ScriptedConsentView& ConsentView() { return *consentView_; }
    // A scripted platform consent service in place of the local one (error paths).
    services::testing::FakeConsentService& UseFakeConsentService();

    // `count` entries alternating two-player ("Duel 1", ...) and single-player games
    // ("Solo 2", ...) on the framework's test scenes; each rule text names the game.
    static std::vector<GameListLine> TestGameLines(int count);
    static framework::AppManagersOptions TestGames(int count);
    static framework::AppManagersOptions Games(const std::vector<GameListLine>& lines);

    // The object at `path` is there and shown (a missing one fails the test and reads false).
    bool Shows(const std::string& path) const;
    // The first scene's managers with the shell's (remote configuration, reminders),
    // without the first scene itself; the hub is recorded. Steps no frame.
    void BuildShellManagers(const framework::AppManagersOptions& options);
    // Steps until "HomeScene" is loaded and its objects started.
    bool StepUntilHome(double maxSeconds = 30);
    std::string ActiveScene() const;

    void Restart();

  private:
    void Install();
    std::shared_ptr<services::testing::FakeRemoteConfig> remoteConfig_;
    std::shared_ptr<services::testing::FakeNotifications> notifications_;
    std::shared_ptr<services::testing::FakePlatformBridge> platform_;
    std::shared_ptr<services::testing::FakeInAppReview> review_;
    std::shared_ptr<services::testing::ScriptedConsentView> consentView_;
    std::shared_ptr<services::IConsentService> consent_;
};

}  // namespace shell::testing
