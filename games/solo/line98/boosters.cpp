/*
 * Puts each booster behind a rewarded video. Click goes on only while a game is played, Usable
 * agrees and a video is ready; on success the ad callback calls Raise, which fires OnUndo or
 * OnBomb on the game manager. The icon follows IsRewardAdsReady, which is read at Start and after
 * a paid video, and set when the ads manager reports one.
 */
#include "games/solo/line98/boosters.h"

#include "framework/ads_manager.h"
#include "games/solo/line98/game_manager.h"

namespace games {

using framework::AdEvent;
using framework::AdsManager;

void Line98_BoosterButton::Start() {
    Refresh();
    if (auto* ads = AdsManager::Instance())
        subs_.Add(ads->OnRewardAdsAvailable, this, &Line98_BoosterButton::OnRewardAdsAvailable);
    if (SelfButton) subs_.Add(SelfButton->OnClick, this, &Line98_BoosterButton::Click);
}

void Line98_BoosterButton::Refresh() {
    AdsManager* ads = AdsManager::Instance();
    IsRewardAdsReady = ads && ads->IsRewardAvailable();
    ShowIcon();
}

void Line98_BoosterButton::ShowIcon() {
    if (AdsIconImage)
        AdsIconImage->SetSprite(IsRewardAdsReady ? AdsAvailSprite : AdsNotAvailSprite);
}

void Line98_BoosterButton::OnRewardAdsAvailable() {
    IsRewardAdsReady = true;
    ShowIcon();
}

void Line98_BoosterButton::Click() {
    Line98_GameManager* gm = Line98_GameManager::Instance();
    // Only while a game is played: a board that has ended (its result told) or not yet
    // begun takes no booster.
    if (!gm || !gm->IsPlaying || !Usable(*gm) || !IsRewardAdsReady) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    engine::Ref<Line98_BoosterButton> self(this);
    ads->ShowReward(
        [self](AdEvent result) {
            if (result != AdEvent::Success || !self) return;
            // The video just shown may have been the last one ready, so flag and icon are read
            // again.
            self->Refresh();
            Line98_GameManager* m = Line98_GameManager::Instance();
            // The game can end while the video plays, so the manager is fetched and checked again
            // here.
            if (m && m->IsPlaying) self->Raise(*m);
        },
        Placement());
}

bool Line98_UndoButton::Usable(const Line98_GameManager& gm) const {
    return gm.StateHistoryCount != 0;
}
void Line98_UndoButton::Raise(Line98_GameManager& gm) const {
    gm.OnUndo.Raise();
}

bool Line98_BombButton::Usable(const Line98_GameManager&) const {
    return true;
}
void Line98_BombButton::Raise(Line98_GameManager& gm) const {
    gm.OnBomb.Raise();
}

}  // namespace games
