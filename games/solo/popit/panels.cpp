/*
 * Ties the toy's buttons and text to the events of PopIt_GameManager. A pick, made at once or
 * after a rewarded video, raises the events that show a design with its bubbles; Continue switches
 * the colliders on and announces the end of the wait; the counter redraws when a new count is
 * raised. Each component subscribes in its Start.
 */
#include "games/solo/popit/panels.h"

#include "engine/format.h"
#include "engine/settings.h"
#include "framework/ads_manager.h"
#include "games/solo/popit/game_manager.h"

namespace games {

// ---- a picker button --------------------------------------------------------------------

std::string PopIt_ButtonSelectPop::UnlockKey(int idButton) {
    return engine::Format("PopIt_{0}", idButton);
}

void PopIt_ButtonSelectPop::Start() {
    // Locked takes both a design that needs a video and a saved value of 0. IsPopAds and IdButton
    // must therefore be set before Start runs.
    IsLocked = IsPopAds && engine::Settings::GetInt(UnlockKey(IdButton), 0) == 0;
    if (AdIcon) AdIcon->SetActive(IsLocked);
    if (Button) subs_.Add(Button->OnClick, this, &PopIt_ButtonSelectPop::Click);
}

void PopIt_ButtonSelectPop::Click() {
    if (!IsLocked) {
        Choose();
        return;
    }
    auto* ads = framework::AdsManager::Instance();
    if (!ads) return;
    // The result can arrive after this button is gone, so the callback holds a Ref and asks it for
    // the button instead of capturing this.
    engine::Ref<PopIt_ButtonSelectPop> self(this);
    ads->ShowReward(
        [self](framework::AdEvent result) {
            if (result != framework::AdEvent::Success) return;
            if (PopIt_ButtonSelectPop* b = self.Get()) {
                b->Choose();
                b->Unlock();
            }
        },
        "");
}

void PopIt_ButtonSelectPop::Choose() {
    PopIt_GameManager* gm = PopIt_GameManager::Instance();
    if (!gm) return;
    // The panel comes back on the next check while the toy is still waiting for Continue.
    gm->OnSetActiveContinueButton.Raise(false);
    gm->OnGetOnPop.Raise(IdButton);
    gm->OnActiveButton.Raise();
}

void PopIt_ButtonSelectPop::Unlock() {
    IsLocked = false;
    // Start reads this value on a later run, which keeps the design open without another video.
    engine::Settings::SetInt(UnlockKey(IdButton), 1);
    if (AdIcon) AdIcon->SetActive(false);
}

// ---- Continue ---------------------------------------------------------------------------

void PopIt_Continue::Start() {
    SetShown(false);
    if (auto* gm = PopIt_GameManager::Instance())
        subs_.Add(gm->OnSetActiveContinueButton, this, &PopIt_Continue::SetShown);
    if (auto* b = ContinueButton ? ContinueButton->GetComponent<engine::Button>() : nullptr)
        subs_.Add(b->OnClick, this, &PopIt_Continue::Continue);
}

void PopIt_Continue::SetShown(bool on) {
    // The manager raises true every frame during the wait, so SetActive is called only on a real
    // change.
    if (ContinueButton && ContinueButton->ActiveSelf() != on) ContinueButton->SetActive(on);
    if (Panel && Panel->ActiveSelf() != on) Panel->SetActive(on);
}

void PopIt_Continue::Continue() {
    PopIt_GameManager* gm = PopIt_GameManager::Instance();
    if (!gm) return;
    gm->OnEnableCollider.Raise(true);
    // The refill count has to be reset by a listener of this event; if it stayed above the limit,
    // the manager's next LateUpdate would bring the panel back.
    gm->OnResetPop.Raise();
    SetShown(false);
}

// ---- the counter ------------------------------------------------------------------------

void PopIt_ScoreText::Start() {
    if (auto* gm = PopIt_GameManager::Instance())
        subs_.Add(gm->OnSetScore, this, &PopIt_ScoreText::OnSetScore);
}

void PopIt_ScoreText::OnSetScore(int left) {
    if (ScoreDisplayText) ScoreDisplayText->SetText(engine::Format("<color=#F0684B>{0}</color>", left));
}

}  // namespace games
