/*
 * Runs the start-up of remote configuration as a chain of callbacks, where each step starts the
 * next or ends the run through Finish. A coroutine waits a frame, InitRemoteConfig stores the
 * service in config_, and the dependency check, fetch and activation then answer in turn. The
 * steps after InitRemoteConfig use config_ without testing it, so they must not run before it.
 * finished_ keeps the outcome single, whichever branch gets there first.
 */
#include "shell/firebase_remote_config.h"

#include "engine/log.h"
#include "framework/custom_event_manager.h"
#include "framework/firebase_manager.h"
#include "framework/sdk_bridge.h"
#include "services/analytics.h"
#include "services/service.h"
#include "shell/date_time_text.h"

namespace shell {

using framework::FirebaseManager;

std::map<std::string, engine::Json> FirebaseRemoteConfig::DefaultValues() {
    // "rating_config", "time_show_ad" and "level_show_ads" are registered but read by
    // nothing; "is_show_aoa" changes nothing shown.
    return {{"rating_config", 0},       {"time_show_ad", 20}, {"is_show_aoa", 1},
            {"level_show_ads", 3},      {"app_version", 60},  {"CMP", false},
            {"hard_force_update", true}};
}

void FirebaseRemoteConfig::Start() {
    StartCoroutine(StartUp());
}

engine::Routine FirebaseRemoteConfig::StartUp() {
    co_await engine::NextFrame();
    if (FirebaseManager* f = FirebaseManager::Instance()) {
        f->ParameterName.clear();
        f->ParameterValue.clear();
    }
    InitRemoteConfig();
}

void FirebaseRemoteConfig::InitRemoteConfig() {
    config_ = services::Service<services::IRemoteConfig>::Get();
    config_->SetDefaults(DefaultValues());
    engine::Ref<FirebaseRemoteConfig> self(this);
    // The callback may come after this object is gone, so it holds a Ref and tests it before the
    // call; the fetch and the activation do the same.
    config_->CheckAndFixDependencies([self](services::DependencyStatus status) {
        if (self) self->OnDependencies(status);
    });
}

void FirebaseRemoteConfig::OnDependencies(services::DependencyStatus status) {
    // Set before the status is looked at, so analytics gets the device id even when the
    // dependencies turn out to be unavailable.
    services::Service<services::IAnalytics>::Get()->SetUserId(framework::Sdk()->DeviceId());
    if (status != services::DependencyStatus::Available) {
        engine::Debug::LogError(std::string("Could not resolve the analytics services' "
                                            "dependencies: ") +
                                services::DependencyStatusName(status));
        Finish(false);
        return;
    }
    // Set only after the check has passed; the failure path above leaves it as it was.
    if (FirebaseManager* f = FirebaseManager::Instance()) f->firebaseIsReady = true;
    FetchDataAsync();
}

void FirebaseRemoteConfig::FetchDataAsync() {
    engine::Ref<FirebaseRemoteConfig> self(this);
    // A cache expiration of zero: always ask the server.
    config_->FetchAsync(0, [self](services::TaskStatus task) {
        if (self) self->FetchComplete(task);
    });
}

void FirebaseRemoteConfig::FetchComplete(services::TaskStatus task) {
    FirebaseManager::SetIsRemoteConfigDataGetComplete(task == services::TaskStatus::Completed);
    services::ConfigInfo info = config_->Info();
    switch (info.LastFetch) {
        case services::LastFetchStatus::Success: {
            engine::Ref<FirebaseRemoteConfig> self(this);
            // The activation's own answer is not examined: the values are read after it.
            config_->ActivateAsync([self](bool) {
                if (self) self->OnActivated();
            });
            // The run is not over here: OnActivated ends it once the activation answers.
            return;
        }
        case services::LastFetchStatus::Failure:
            switch (info.LastFetchFailureReason) {
                case services::FetchFailureReason::Throttled:
                    engine::Debug::Log("Fetch throttled until " +
                                       DateTimeTextFromUnix(info.ThrottledEndTime));
                    break;
                case services::FetchFailureReason::Error:
                    engine::Debug::Log("Fetch failed for unknown reason");
                    break;
                case services::FetchFailureReason::Invalid:
                    break;
            }
            // Shared by all three failure reasons, since their breaks leave just the inner switch.
            Finish(false);
            return;
        case services::LastFetchStatus::Pending:
            engine::Debug::Log("Latest Fetch call still pending.");
            Finish(false);
            return;
    }
}

// Copies the values before Finish(true), so handlers of the success event already find them in
// FirebaseManager.
void FirebaseRemoteConfig::OnActivated() {
    // IntValue: a number that does not fit an int reads as 0, never as a wrapped value.
    FirebaseManager::SetStoreVersion(config_->GetValue("app_version").IntValue());
    FirebaseManager::SetIsShowAOA(config_->GetValue("is_show_aoa").IntValue());
    FirebaseManager::SetIsShowCMP(config_->GetValue("CMP").BooleanValue());
    FirebaseManager::SetHardForceUpdate(config_->GetValue("hard_force_update").BooleanValue());
    Finish(true);
}

void FirebaseRemoteConfig::Finish(bool success) {
    if (finished_) return;  // one outcome per run
    // Set before the event goes out, so a handler that asks HasFinished gets true. If there is no
    // hub, the run still counts as finished and no event follows later.
    finished_ = true;
    auto* hub = framework::CustomEventManager::Instance();
    if (!hub) return;
    if (success)
        hub->OnFetchRemoteConfigSuccess.Raise();
    else
        hub->OnFetchRemoteConfigFail.Raise();
}

}  // namespace shell
