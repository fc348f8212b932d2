/*
 * Runs the first scene's logo, loading line and forced-update check, which meet through events on
 * the hub. When the remote configuration fetch ends, ForceUpdate compares versions and either
 * reports the check finished or shows its popup and holds that report back until the player skips.
 * LoadingText records the report and, once its minimum time has also passed, raises
 * OnFinishLoading and hides itself.
 */
#include "shell/startup_screens.h"

#include "framework/custom_event_manager.h"
#include "framework/firebase_manager.h"
#include "framework/game_config.h"
#include "services/browser.h"
#include "services/service.h"
#include "services/service_settings.h"

namespace shell {

using framework::CustomEventManager;
using framework::FirebaseManager;
using framework::GameConfig;

void LogoDisplayer::Start() {
    if (VelkorLogo) VelkorLogo->SetActive(true);
    if (GameLogo) GameLogo->SetActive(false);
}

// ---- LoadingText ------------------------------------------------------------------------

void LoadingText::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnFinishCheckingForceUpdate, this,
                  &LoadingText::OnFinishCheckingForceUpdate);
    StartCoroutine(Loading());
}

engine::Routine LoadingText::Loading() {
    for (;;) {
        // Both conditions are tested once per half second, so loading ends on a half-second step:
        // a check that finishes at 8.2 seconds ends it at 8.5.
        if (Timer >= LoadingTime && HasCheckVersion) {
            if (auto* hub = CustomEventManager::Instance()) hub->OnFinishLoading.Raise();
            gameObject()->SetActive(false);
            co_return;
        }
        co_await engine::Wait(0.5f);
        Timer += 0.5f;
        // With no lines to show, the time still counts and loading can still finish.
        if (LoadingStringList.empty()) continue;
        // The index moves before the text is set, so the first change shows the second line; the
        // first line has to be on screen already.
        CurrentIndex = (CurrentIndex + 1) % static_cast<int>(LoadingStringList.size());
        if (SelfText) SelfText->SetText(LoadingStringList[static_cast<size_t>(CurrentIndex)]);
    }
}

// ---- ForceUpdate ------------------------------------------------------------------------

void ForceUpdate::Start() {
    if (auto* hub = CustomEventManager::Instance()) {
        subs_.Add(hub->OnFetchRemoteConfigSuccess, this, &ForceUpdate::CheckForceUpdate);
        // A failed fetch runs the same check, so loading does not wait forever for a configuration
        // that will not come.
        subs_.Add(hub->OnFetchRemoteConfigFail, this, &ForceUpdate::CheckForceUpdate);
    }
    if (DirectButton) DirectButton->OnClick.Add(this, &ForceUpdate::OpenStore);
    if (SkipButton) SkipButton->OnClick.Add(this, &ForceUpdate::SkipUpdate);
}

void ForceUpdate::CheckForceUpdate() {
    if (FirebaseManager::StoreVersion() <= GameConfig::CURRENT_GAME_VERSION) {
        if (auto* hub = CustomEventManager::Instance()) hub->OnFinishCheckingForceUpdate.Raise();
        return;
    }
    if (SelfPopup) SelfPopup->SetActive(true);
    // A compulsory update hides the skip button, and as the finished event is not raised on this
    // path, loading stays where it is.
    if (SkipButton) SkipButton->gameObject()->SetActive(!FirebaseManager::HardForceUpdate());
}

void ForceUpdate::OpenStore() {
    services::Service<services::IBrowser>::Get()->OpenURL(
        services::ServiceSettings::Current().StoreUrl);
}

void ForceUpdate::SkipUpdate() {
    if (SelfPopup) SelfPopup->SetActive(false);
    // A later check passes.
    FirebaseManager::SetStoreVersion(GameConfig::CURRENT_GAME_VERSION);
    if (auto* hub = CustomEventManager::Instance()) hub->OnFinishCheckingForceUpdate.Raise();
}

}  // namespace shell
