#pragma once
// Connectivity: one probe when the app starts and on every return from the
// background, and the popup shown when a game is tapped while offline.
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/ui.h"

namespace framework {

class InternetChecker : public engine::PersistentSingleton<InternetChecker> {
  public:
    bool IsRequesting = false;
    bool HasInternet = false;

    // A probe in flight counts as online, as long as the system reports a network.
    bool IsOnline();
    bool IsInternetReachability();
    void OnApplicationPause(bool paused) override;

  protected:
    void SingletonAwake() override;

  private:
    engine::Routine Probe();
};

class NoInternet : public engine::Component {
  public:
    engine::GameObject* SelfPopup = nullptr;
    engine::Button* AcceptButton = nullptr;

    void Start() override;
    void ShowPopup();
    void ClosePopup();

  private:
    engine::Subscriptions subs_;
};

}  // namespace framework
