/*
 * Keeps one set of test doubles behind the global service slots for as long as the harness object
 * lives. The constructor creates the doubles, registers the scenes and calls Install, which
 * publishes everything; Restart publishes the same objects again, so references a test already
 * took stay valid and scripted answers carry over. The destructor empties the slots. The static
 * helpers turn a count or a list of lines into the options that the manager-building calls take.
 */
#include "shell/testing/shell_test_app.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "framework/custom_event_manager.h"
#include "framework/testing/test_scenes.h"
#include "services/notifications.h"
#include "services/remote_config.h"
#include "services/review.h"
#include "services/service.h"
#include "shell/scenes.h"

namespace shell::testing {

ShellTestApp::ShellTestApp(const engine::testing::TestOptions& options)
    : framework::testing::GameTestApp(options) {
    remoteConfig_ = std::make_shared<services::testing::FakeRemoteConfig>();
    notifications_ = std::make_shared<services::testing::FakeNotifications>();
    platform_ = std::make_shared<services::testing::FakePlatformBridge>();
    review_ = std::make_shared<services::testing::FakeInAppReview>();
    consentView_ = std::make_shared<services::testing::ScriptedConsentView>();
    consent_ = std::make_shared<services::LocalConsentService>();
    framework::testing::RegisterFrameworkTestScenes();
    RegisterShellScenes();
    // Comes last because Install publishes the members created above.
    Install();
}

// The slots are static and outlive this object, so without the resets the next test would start
// with this one's doubles.
ShellTestApp::~ShellTestApp() {
    services::Service<services::IRemoteConfig>::Reset();
    services::Service<services::INotifications>::Reset();
    services::Service<services::IPlatformBridge>::Reset();
    services::Service<services::IInAppReview>::Reset();
    services::Service<services::IConsentService>::Reset();
    services::LocalConsentService::SetView(nullptr);
}

void ShellTestApp::Install() {
    services::Service<services::IRemoteConfig>::Set(remoteConfig_);
    services::Service<services::INotifications>::Set(notifications_);
    services::Service<services::IPlatformBridge>::Set(platform_);
    services::Service<services::IInAppReview>::Set(review_);
    services::Service<services::IConsentService>::Set(consent_);
    services::LocalConsentService::SetView(consentView_);
}

// Replaces the member as well as the slot: Install reads consent_, so after a Restart the fake is
// published again and not the local service. The reference stays valid while consent_ holds the
// fake, that is until the next call or the end of the harness.
services::testing::FakeConsentService& ShellTestApp::UseFakeConsentService() {
    auto fake = std::make_shared<services::testing::FakeConsentService>();
    consent_ = fake;
    services::Service<services::IConsentService>::Set(consent_);
    return *fake;
}

// Odd numbers are duels: a count of 3 gives "Duel 1", "Solo 2", "Duel 3". Zero or a negative count
// gives an empty list.
std::vector<GameListLine> ShellTestApp::TestGameLines(int count) {
    std::vector<GameListLine> lines;
    for (int i = 1; i <= count; ++i) {
        bool duel = i % 2 == 1;
        GameListLine l;
        l.GameName = (duel ? "Duel " : "Solo ") + std::to_string(i);
        l.SceneName =
            duel ? framework::testing::kTestDuelScene : framework::testing::kTestSoloScene;
        l.GameType = duel ? framework::GameType::TwoPlayer : framework::GameType::SinglePlayer;
        l.GameRule = "Rules of " + l.GameName;
        lines.push_back(l);
    }
    return lines;
}

framework::AppManagersOptions ShellTestApp::Games(const std::vector<GameListLine>& lines) {
    framework::AppManagersOptions o;
    o.GameList = MakeGameList(lines);
    o.SatisgameList = MakeSatisgameList();
    return o;
}

framework::AppManagersOptions ShellTestApp::TestGames(int count) {
    return Games(TestGameLines(count));
}

std::string ShellTestApp::ActiveScene() const {
    return engine::SceneManager::GetActiveScene().name;
}

void ShellTestApp::BuildShellManagers(const framework::AppManagersOptions& options) {
    shell::BuildShellManagers(options);
    // Attached after the build, once the managers that own the hub had their chance to exist; with
    // no hub nothing is recorded.
    if (auto* hub = framework::CustomEventManager::Instance()) Hub().Attach(*hub);
}

// An object that exists but is hidden, itself or through a parent, reads false without failing the
// test; only a wrong path does that.
bool ShellTestApp::Shows(const std::string& path) const {
    engine::GameObject* go = Find(path);
    if (!go) {
        ADD_FAILURE() << path << " is missing in " << ActiveScene();
        return false;
    }
    return go->ActiveInHierarchy();
}

bool ShellTestApp::StepUntilHome(double maxSeconds) {
    // The condition sees only the scene's name, which changes before the scene's objects have
    // started; hence the extra frames below. On a timeout no extra frame is stepped.
    if (!StepUntil([this] { return ActiveScene() == framework::GameConfig::HOME_SCENE; },
                   maxSeconds))
        return false;
    Step(3);  // the scene starts, then the tab is re-selected one frame later
    return true;
}

void ShellTestApp::Restart() {
    GameTestApp::Restart();
    // Runs after the base class has restarted, so that the session built next finds the doubles in
    // place.
    Install();
}

}  // namespace shell::testing
