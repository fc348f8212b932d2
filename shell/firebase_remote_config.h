#pragma once
// The start-up of remote configuration, FirebaseManager's other half: one frame after
// it starts it registers the defaults, checks that the analytics services can run,
// gives analytics the device id, fetches and activates the configuration, copies the
// values the app reads into FirebaseManager and raises exactly one of
// OnFetchRemoteConfigSuccess and OnFetchRemoteConfigFail.
#include <map>
#include <memory>
#include <string>

#include "engine/json.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "services/remote_config.h"

namespace shell {

class FirebaseRemoteConfig : public engine::PersistentSingleton<FirebaseRemoteConfig> {
  public:
    // The remote keys and their defaults.
    static std::map<std::string, engine::Json> DefaultValues();
    // The outcome was announced (success or failure).
    bool HasFinished() const { return finished_; }

    void Start() override;

  private:
    engine::Routine StartUp();
    void InitRemoteConfig();
    void OnDependencies(services::DependencyStatus status);
    void FetchDataAsync();
    void FetchComplete(services::TaskStatus task);
    void OnActivated();
    void Finish(bool success);

    std::shared_ptr<services::IRemoteConfig> config_;
    bool finished_ = false;
};

}  // namespace shell
