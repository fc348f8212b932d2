/*
 * Handles two breaks in a round: leaving through the exit button, and the offer to go on after
 * watching a video. Both classes listen to the hub and report back through it, and both give the
 * ad layer a callback that may be answered at once or later. A granted reward raises OnRevive,
 * which ExitButton hears as well.
 */
#include "framework/exit_revive.h"

#include "engine/scene.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/game_manager.h"
#include "framework/log_manager.h"
#include "framework/sound_manager.h"

namespace framework {

// ---- ExitButton ------------------------------------------------------------------------

void ExitButton::Start() {
    if (auto* hub = CustomEventManager::Instance()) {
        subs_.Add(hub->OnGameOver, this, &ExitButton::Disable);
        subs_.Add(hub->OnGameOver_SinglePlayer, this, &ExitButton::DisableSingle);
        subs_.Add(hub->OnNewGame, this, &ExitButton::Enable);
        subs_.Add(hub->OnRevive, this, &ExitButton::Enable);
    }
    if (SelfButton) SelfButton->OnClick.Add(this, &ExitButton::ExitGame);
}

void ExitButton::SetInteractable(bool on) {
    if (SelfButton) SelfButton->Interactable = on;
}

void ExitButton::ExitGame() {
    PlayButtonSound();
    GameManager* gm = GameManager::Instance();
    auto* hub = CustomEventManager::Instance();
    if (gm && gm->IsOnTournament) {
        // The tournament's quit popup resumes or ends the tournament.
        engine::Time::SetTimeScale(0);
        if (hub) hub->OnShowTutorialQuitInGame.Raise();
        return;
    }
    // Raised ahead of the flag check, so a repeated press raises it again, while the logging, ad
    // and scene load below run only for the first press when a GameManager exists.
    if (hub) hub->OnExitGame.Raise();
    if (gm) {
        if (gm->IsBackingToHome) return;
        gm->IsBackingToHome = true;
    }
    std::string key = CurrentGameKey();
    LogAnalytics("quit_" + key);
    // Real time keeps counting while the time scale is 0. For a game started at 100 s, leaving at
    // 104 s gives 4 and goes straight home, while leaving at 105 s gives 5 and asks for an
    // interstitial first.
    float played = engine::Time::RealtimeSinceStartup() - (gm ? gm->StartMiniGameTime : 0.0f);
    if (played >= 5) {
        LogAnalytics("quit_in_more_than_5");
        // The button may be destroyed before the ad answers; the callback then finds the reference
        // empty and does nothing.
        engine::Ref<ExitButton> self(this);
        ShowInterstitial(
            [self](AdEvent result) {
                if (self) self->OnInterCallback(result);
            },
            key + "_Exit");
    } else {
        LogAnalytics("quit_in_less_than_5");
        engine::SceneManager::LoadScene(GameConfig::HOME_SCENE);
    }
}

// The result is ignored on purpose of the flow: Success and Fail both lead home.
void ExitButton::OnInterCallback(AdEvent) {
    engine::SceneManager::LoadScene(GameConfig::HOME_SCENE);
}

// ---- RevivePanel -----------------------------------------------------------------------

void RevivePanel::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnShowRevivePopup, this, &RevivePanel::ShowRevivePopup);
    if (CloseButton) CloseButton->OnClick.Add(this, &RevivePanel::Surrender);
    if (WatchAdsButton) WatchAdsButton->OnClick.Add(this, &RevivePanel::WatchAds);
}

void RevivePanel::ShowRevivePopup() {
    if (SelfPopup) SelfPopup->SetActive(true);
    StartCoroutine(Count());
}

engine::Routine RevivePanel::Count() {
    // Shows 3, 2 and 1 for a second each, then 0. It only changes the text; leaving the popup is
    // up to the two buttons.
    for (int n = 3; n > 0; --n) {
        if (CountdownText) CountdownText->SetText(std::to_string(n));
        co_await engine::Wait(1);
    }
    if (CountdownText) CountdownText->SetText("0");
}

void RevivePanel::Surrender() {
    if (SelfPopup) SelfPopup->SetActive(false);
    if (auto* hub = CustomEventManager::Instance()) hub->OnCancelRevive.Raise();
}

void RevivePanel::SetButtons(bool interactable) {
    if (CloseButton) CloseButton->Interactable = interactable;
    if (WatchAdsButton) WatchAdsButton->Interactable = interactable;
}

void RevivePanel::WatchAds() {
    // Must come before the request, because the answer can arrive inside ShowReward, for example
    // Fail when no ad network applies. Disabling afterwards would undo the SetButtons(true) in
    // OnRewardCallback and leave both buttons dead.
    SetButtons(false);
    engine::Ref<RevivePanel> self(this);
    AdCallback answer = [self](AdEvent result) {
        if (self) self->OnRewardCallback(result);
    };
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowReward(answer, CurrentGameKey() + "_Revive");
    else
        answer(AdEvent::Fail);
}

void RevivePanel::OnRewardCallback(AdEvent result) {
    if (result == AdEvent::Success) Revive();
    // Runs after a success too, so the buttons work the next time the popup opens.
    SetButtons(true);
}

void RevivePanel::Revive() {
    if (auto* hub = CustomEventManager::Instance()) hub->OnRevive.Raise();
    if (SelfPopup) SelfPopup->SetActive(false);
}

}  // namespace framework
