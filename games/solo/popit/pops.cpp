#include "games/solo/popit/pops.h"

#include "framework/ads_manager.h"
#include "framework/custom_event_manager.h"
#include "framework/sound_manager.h"
#include "games/solo/popit/game_manager.h"

namespace games {

// ---- a design ---------------------------------------------------------------------------

void PopIt_Pop::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &PopIt_Pop::OnStartCountdown);
    if (auto* gm = PopIt_GameManager::Instance()) {
        subs_.Add(gm->OnMinusScore, this, &PopIt_Pop::OnMinusScore);
        subs_.Add(gm->OnResetPop, this, &PopIt_Pop::OnResetPop);
    }
}

void PopIt_Pop::ResetCount() {
    MidNumberPopButton = NumberPopButton;
    if (auto* gm = PopIt_GameManager::Instance()) gm->OnSetScore.Raise(MidNumberPopButton);
}

void PopIt_Pop::OnStartCountdown() {
    if (gameObject()->ActiveInHierarchy()) ResetCount();
}

void PopIt_Pop::OnMinusScore(int idPop) {
    if (idPop != IdPop) return;
    PopIt_GameManager* gm = PopIt_GameManager::Instance();
    if (!gm) return;
    MidNumberPopButton -= 1;
    gm->OnSetScore.Raise(MidNumberPopButton);
    // One turn at a time: bubbles shown again during a turn (the design chosen anew)
    // may all pop before it ends.
    if (MidNumberPopButton <= 0 && gm->IsReset && !refilling_ && gameObject()->ActiveInHierarchy())
        StartCoroutine(Refill());
}

engine::Routine PopIt_Pop::Refill() {
    refilling_ = true;
    co_await engine::Wait(kRefillDelay);
    restAngle_ = Angle();
    const float to = IsFlip ? 180.0f : 0.0f;
    turn_ = engine::Tween::To([this] { return Angle(); }, [this](float a) { SetAngle(a); }, to,
                              kTurnSeconds)
                .SetTarget(gameObject())
                .OnComplete([this] { EndTurn(); });
}

void PopIt_Pop::EndTurn() {
    refilling_ = false;
    PopIt_GameManager* gm = PopIt_GameManager::Instance();
    if (!gm) return;
    if (gm->IsNewGame) gm->ResetPopTime += 1;
    ResetCount();
    gm->OnGetOnPop.Raise(IdPop);
    gm->OnActiveButton.Raise();
    IsFlip = !IsFlip;
}

void PopIt_Pop::OnDisable() {
    // A design put away before its turn has ended rests where it stood, and refills
    // nothing while away: a turn ending out of sight would bring it back over the
    // design the player has just chosen.
    if (turn_.IsActive()) {
        turn_.Kill();
        SetAngle(restAngle_);
    }
    refilling_ = false;
}

void PopIt_Pop::OnResetPop() {
    engine::Ref<PopIt_Pop> self(this);
    framework::ShowInterstitial(
        [self](framework::AdEvent) {
            PopIt_Pop* pop = self.Get();
            PopIt_GameManager* gm = PopIt_GameManager::Instance();
            if (!pop || !gm) return;
            pop->MidNumberPopButton = pop->NumberPopButton;
            gm->ResetPopTime = 0;
            gm->IsReset = true;
        },
        "");
}

void PopIt_Pop::SetAngle(float degrees) {
    // Kept as the angle itself: Euler angles read back from a half turn about y may come
    // as a turn about x and z instead.
    angle_ = degrees;
    transform()->SetLocalEulerAngles({0, degrees, 0});
}

// ---- a bubble ---------------------------------------------------------------------------

void PopIt_ButtonPop::Start() {
    if (auto* hub = framework::CustomEventManager::Instance()) {
        subs_.Add(hub->OnStartCountdown, this, &PopIt_ButtonPop::OnStartCountdown);
        subs_.Add(hub->OnNewGame, this, &PopIt_ButtonPop::OnNewGame);
    }
    if (auto* gm = PopIt_GameManager::Instance()) {
        subs_.Add(gm->OnActiveButton, this, &PopIt_ButtonPop::OnActiveButton);
        subs_.Add(gm->OnEnableCollider, this, &PopIt_ButtonPop::OnEnableCollider);
    }
}

void PopIt_ButtonPop::Show(bool colliderOn) {
    gameObject()->SetActive(true);
    if (Collider) Collider->SetEnabled(colliderOn);
}

void PopIt_ButtonPop::OnEnableCollider(bool on) {
    if (Collider && Collider->Enabled() != on) Collider->SetEnabled(on);
}

void PopIt_ButtonPop::OnPointerEnter(engine::PointerEventData&) {
    PopIt_GameManager* gm = PopIt_GameManager::Instance();
    if (!gm || !gm->IsNewGame) return;
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(SoundPop, 1, 1, -1, "");
    gm->OnMinusScore.Raise(IdPop);
    gameObject()->SetActive(false);
    if (Collider) Collider->SetEnabled(false);
}

// ---- the controller ---------------------------------------------------------------------

void PopIt_GameController::Start() {
    if (auto* gm = PopIt_GameManager::Instance())
        subs_.Add(gm->OnGetOnPop, this, &PopIt_GameController::OnGetOnPop);
    for (size_t i = 0; i < ListPop.size(); ++i)
        if (ListPop[i]) ListPop[i]->gameObject()->SetActive(i == 0);
}

PopIt_Pop* PopIt_GameController::Shown() const {
    for (PopIt_Pop* pop : ListPop)
        if (pop && pop->gameObject()->ActiveSelf()) return pop;
    return nullptr;
}

void PopIt_GameController::OnGetOnPop(int idPop) {
    for (PopIt_Pop* pop : ListPop)
        if (pop && pop->IdPop != idPop && pop->gameObject()->ActiveSelf())
            pop->gameObject()->SetActive(false);
    for (PopIt_Pop* pop : ListPop) {
        if (!pop || pop->IdPop != idPop) continue;
        // The design already shown is counted full again too: whoever chose it gets all
        // its bubbles back, so the counter agrees with what is on screen.
        pop->gameObject()->SetActive(true);
        pop->ResetCount();
    }
}

}  // namespace games
