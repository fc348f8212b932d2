/*
 * Turns a press on Clear or Undo into a signal on the game manager, paid for with a stored free
 * use or, once these are gone, with a rewarded video. The shared Click decides whether a press
 * counts and how it is paid; the subclasses supply the key, the flag to test and the signal to
 * raise. RemaninCount mirrors the stored count, and Refresh draws from it. Restart stores nothing
 * and raises its signal after an interstitial.
 */
#include "games/solo/fruitmerge/boosters.h"

#include "engine/settings.h"
#include "framework/ads_manager.h"
#include "framework/custom_event_manager.h"
#include "games/solo/fruitmerge/game_manager.h"

namespace games {

using framework::AdEvent;

// ---- the boosters -----------------------------------------------------------------------

void FruitMerge_Booster::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &FruitMerge_Booster::ReadCount);
    if (SelfButton) subs_.Add(SelfButton->OnClick, this, &FruitMerge_Booster::Click);
    ReadCount();
}

void FruitMerge_Booster::ReadCount() {
    // With nothing stored under the key the count is kFreeUses, 3.
    RemaninCount = engine::Settings::GetInt(Key(), kFreeUses);
    Refresh();
}

void FruitMerge_Booster::Refresh() {
    if (AdsIcon) AdsIcon->gameObject()->SetActive(RemaninCount <= 0);
    if (QtyUse) {
        QtyUse->gameObject()->SetActive(RemaninCount > 0);
        if (RemaninCount > 0) QtyUse->SetText(std::to_string(RemaninCount));
    }
}

void FruitMerge_Booster::Click() {
    FruitMerge_GameManager* gm = FruitMerge_GameManager::Instance();
    // A game that has ended (its result already told) is not played on by a booster.
    if (!gm || !gm->IsGamePlaying || !Usable(*gm)) return;
    if (RemaninCount > 0) {
        // Spent and stored before the signal goes out. With 1 left, the press stores 0, raises,
        // and the closing Refresh swaps the number for the video icon.
        RemaninCount -= 1;
        engine::Settings::SetInt(Key(), RemaninCount);
        Raise(*gm);
    } else if (auto* ads = framework::AdsManager::Instance()) {
        engine::Ref<FruitMerge_Booster> self(this);
        ads->ShowReward(
            [self](AdEvent result) {
                // The game may have ended during the video, so the manager is looked up and tested
                // again. RemaninCount stays as it is: the next use costs another video.
                FruitMerge_GameManager* m = FruitMerge_GameManager::Instance();
                if (result == AdEvent::Success && self && m && m->IsGamePlaying) self->Raise(*m);
            },
            Key());
    }
    Refresh();
}

bool FruitMerge_Clear::Usable(const FruitMerge_GameManager& gm) const {
    return gm.IsCanClear;
}
void FruitMerge_Clear::Raise(FruitMerge_GameManager& gm) const {
    gm.OnClear.Raise();
}

bool FruitMerge_Undo::Usable(const FruitMerge_GameManager& gm) const {
    return gm.IsCanUndo;
}
void FruitMerge_Undo::Raise(FruitMerge_GameManager& gm) const {
    gm.OnUndo.Raise();
}

// ---- Restart ----------------------------------------------------------------------------

void FruitMerge_Restart::Start() {
    if (SelfButton) subs_.Add(SelfButton->OnClick, this, &FruitMerge_Restart::Click);
}

void FruitMerge_Restart::Click() {
    FruitMerge_GameManager* gm = FruitMerge_GameManager::Instance();
    // Only a game being played restarts: after its end the framework's panel and menu
    // take over, and a restart under them would start a game nobody started.
    if (!gm || !gm->IsGamePlaying) return;
    framework::ShowInterstitial(
        [](AdEvent result) {
            // Looked up afresh, since the game may have ended behind the ad.
            FruitMerge_GameManager* m = FruitMerge_GameManager::Instance();
            if (result == AdEvent::Success && m && m->IsGamePlaying) m->OnRestartGame.Raise();
        },
        "FruitMerge_Restart");
}

}  // namespace games
