/*
 * Runs the level clock, the two buttons that give help for a video, the score label and the input
 * blocker, all tied to the rest of the game by events. OnStartCountdown prepares a level,
 * OnNewGame starts play and OnGameOver_SinglePlayer ends it. A clock that runs out either offers a
 * revive or loses the level, and the answer to the offer arrives as OnRevive or OnCancelRevive.
 * Each button puts up the blocker, shows its video and acts in the callback, once it has checked
 * its state again.
 */
#include "games/solo/tilematch/panels.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/math.h"
#include "framework/ads_manager.h"
#include "framework/custom_event_manager.h"
#include "games/solo/tilematch/cards.h"
#include "games/solo/tilematch/game_manager.h"

namespace games {

using framework::AdEvent;
using framework::SinglePlayerWinEnum;

// ---- the timer --------------------------------------------------------------------------

void TileMatch_TimeCountDown::Start() {
    if (auto* hub = framework::CustomEventManager::Instance()) {
        subs_.Add(hub->OnStartCountdown, this, &TileMatch_TimeCountDown::Prepare);
        subs_.Add(hub->OnNewGame, this, [this] {
            playing_ = true;
            RemainingDuration = LevelSeconds();
            StartCountDown();
        });
        subs_.Add(hub->OnRevive, this, &TileMatch_TimeCountDown::OnRevive);
        subs_.Add(hub->OnCancelRevive, this, &TileMatch_TimeCountDown::OnCancelRevive);
        subs_.Add(hub->OnGameOver_SinglePlayer, this, [this](SinglePlayerWinEnum) {
            playing_ = false;
            StopCountDown();
        });
    }
    if (auto* gm = TileMatch_GameManager::Instance()) {
        // Stopping keeps RemainingDuration, so a later revive adds to the time that was left.
        subs_.Add(gm->OnStopCountDown, this, &TileMatch_TimeCountDown::StopCountDown);
        subs_.Add(gm->OnCountTotalCard, this, [this](int cards) { TotalCard = cards; });
    }
}

// With 14 kinds at 10 seconds each a level lasts 140 seconds; without a manager it lasts 0.
int TileMatch_TimeCountDown::LevelSeconds() const {
    auto* gm = TileMatch_GameManager::Instance();
    return static_cast<int>(DurationPerPair * static_cast<float>(gm ? gm->GetPairCount() : 0));
}

// Shows the full time but leaves the clock standing until OnNewGame.
void TileMatch_TimeCountDown::Prepare() {
    StopCountDown();
    playing_ = false;
    HasShowRevivePopup = false;
    RemainingDuration = LevelSeconds();
    Show();
}

void TileMatch_TimeCountDown::Show() {
    if (!TextCountDown) return;
    const int left = std::max(RemainingDuration, 0);
    TextCountDown->SetText(engine::Format("{0:02} : {1:02}", left / 60, left % 60));
}

// Ends a running countdown first, so two coroutines never take seconds off the same clock.
void TileMatch_TimeCountDown::StartCountDown() {
    StopCountDown();
    timer_ = StartCoroutine(CountDown());
}

void TileMatch_TimeCountDown::StopCountDown() {
    if (timer_) StopCoroutine(timer_);
    timer_ = {};
}

// Zero stays on screen for its own second, since the loop ends only below it: from 2 it shows 2,
// 1, 0 and times out after three waits, with RemainingDuration at -1.
engine::Routine TileMatch_TimeCountDown::CountDown() {
    while (true) {
        Show();
        co_await engine::Wait(1);
        RemainingDuration -= 1;
        if (RemainingDuration < 0) break;
    }
    // The handle is dropped before TimeOut because Lose calls StopCountDown, which would otherwise
    // stop the very coroutine it is running in.
    timer_ = {};
    TimeOut();
}

void TileMatch_TimeCountDown::TimeOut() {
    if (!playing_) return;
    auto* hub = framework::CustomEventManager::Instance();
    // The one revive of the level is spent, or nobody can offer it: the time is up.
    if (HasShowRevivePopup || !hub || !hub->OnShowRevivePopup.HasListeners()) {
        Lose();
        return;
    }
    // The offer is the level's one: a bar that fills meanwhile ends the level.
    if (auto* gm = TileMatch_GameManager::Instance()) gm->OnHasShowRevivePopup.Raise(true);
    // The clock stays stopped while the offer is open; OnRevive starts it again and OnCancelRevive
    // loses the level.
    hub->OnShowRevivePopup.Raise();
}

// playing_ is not cleared here: this timer listens to the same game over event, and that handler
// clears it.
void TileMatch_TimeCountDown::Lose() {
    StopCountDown();
    if (auto* hub = framework::CustomEventManager::Instance())
        hub->OnGameOver_SinglePlayer.Raise(SinglePlayerWinEnum::Lose);
}

void TileMatch_TimeCountDown::OnRevive() {
    if (!playing_) return;
    // Set only once a revive is accepted; from then on the next timeout loses at once.
    HasShowRevivePopup = true;
    auto* gm = TileMatch_GameManager::Instance();
    if (gm) gm->OnRemoveAllCardInHolder.Raise();
    // Half the level's time is added to what is left: for 140 seconds, a clock that ran out at -1
    // restarts at 69, and one stopped at 30 restarts at 100.
    RemainingDuration += engine::Mathf::RoundToInt(static_cast<float>(LevelSeconds()) / 2.0f);
    if (gm) {
        // Raised after the request to empty the holder, so checking is not switched on ahead of
        // it.
        gm->OnIsCanCheck.Raise(true);
        gm->OnHasShowRevivePopup.Raise(true);
    }
    StartCountDown();
}

void TileMatch_TimeCountDown::OnCancelRevive() {
    if (!playing_) return;
    Lose();
}

// ---- Undo -------------------------------------------------------------------------------

void TileMatch_ButtonReturn::Start() {
    if (Button) subs_.Add(Button->OnClick, this, &TileMatch_ButtonReturn::Click);
    if (auto* hub = framework::CustomEventManager::Instance()) {
        // A new level starts with no history: the last level's cards are back in the pool.
        subs_.Add(hub->OnStartCountdown, this, [this] { ListCardReturn.clear(); });
        subs_.Add(hub->OnNewGame, this, [this] { playing_ = true; });
        subs_.Add(hub->OnGameOver_SinglePlayer, this,
                  [this](SinglePlayerWinEnum) { playing_ = false; });
    }
    if (auto* gm = TileMatch_GameManager::Instance()) {
        // Cards are added at the back, so Undo takes the latest one first.
        subs_.Add(gm->OnSetDataButtonReturn, this,
                  [this](TileMatch_MainCard* card) { ListCardReturn.push_back(card); });
        // The card may sit anywhere in the history, so it is looked up by index; an index that is
        // not there changes nothing.
        subs_.Add(gm->OnRemoveCardFormListCardUndo, this, [this](int index) {
            auto it = std::find_if(ListCardReturn.begin(), ListCardReturn.end(),
                                   [index](TileMatch_MainCard* c) { return c->CardIndex == index; });
            if (it != ListCardReturn.end()) ListCardReturn.erase(it);
        });
    }
}

void TileMatch_ButtonReturn::Click() {
    auto* gm = TileMatch_GameManager::Instance();
    auto* ads = framework::AdsManager::Instance();
    // All the conditions are tested before the blocker goes up, so a refused tap cannot leave the
    // input blocked.
    if (ListCardReturn.empty() || !playing_ || !gm || !ads) return;
    gm->OnDisableAllUI.Raise();
    // The video can outlast this component, so the callback holds a Ref it can test instead of a
    // bare `this`.
    engine::Ref<TileMatch_ButtonReturn> self(this);
    // The video answers once, whatever happened, so the blocker always comes down.
    ads->ShowReward(
        [self](AdEvent result) {
            auto* m = TileMatch_GameManager::Instance();
            if (m) m->OnEnableAllUI.Raise();
            // Tested again because the level may have ended, or the history emptied, while the
            // video ran.
            if (result != AdEvent::Success || !self || !m || !self->playing_ ||
                self->ListCardReturn.empty())
                return;
            // Read when the video answers, not at the tap, so it is the latest card still in the
            // history.
            TileMatch_MainCard* card = self->ListCardReturn.back();
            m->OnReturnCard.Raise(card);
            self->ListCardReturn.pop_back();
        },
        "TileMatch_Undo");
}

// ---- Hint -------------------------------------------------------------------------------

void TileMatch_ButtonSuggest::Start() {
    if (Button) subs_.Add(Button->OnClick, this, &TileMatch_ButtonSuggest::Click);
    if (auto* hub = framework::CustomEventManager::Instance()) {
        // Hint opens as soon as the level is prepared, while Undo waits for OnNewGame.
        subs_.Add(hub->OnStartCountdown, this, [this] { CanHint = true; });
        subs_.Add(hub->OnGameOver_SinglePlayer, this,
                  [this](SinglePlayerWinEnum) { CanHint = false; });
    }
}

void TileMatch_ButtonSuggest::Click() {
    auto* gm = TileMatch_GameManager::Instance();
    auto* ads = framework::AdsManager::Instance();
    if (!CanHint || !gm || !ads) return;
    gm->OnDisableAllUI.Raise();
    engine::Ref<TileMatch_ButtonSuggest> self(this);
    ads->ShowReward(
        [self](AdEvent result) {
            auto* m = TileMatch_GameManager::Instance();
            if (m) m->OnEnableAllUI.Raise();
            // CanHint is read again here, so a video that ends after the game over gives no hint.
            if (result == AdEvent::Success && self && self->CanHint && m) m->OnGetCardHint.Raise();
        },
        "TileMatch_Hint");
}

// ---- score and blocker ------------------------------------------------------------------

void TileMatch_ScoreText::Start() {
    if (auto* gm = TileMatch_GameManager::Instance())
        subs_.Add(gm->OnSetScore, this, &TileMatch_ScoreText::OnSetScore);
}

void TileMatch_ScoreText::OnSetScore(int cards) {
    if (ScoreDisplayText) ScoreDisplayText->SetText(engine::Format("<color=#F0684B>{0}</color>", cards));
}

// The blocker is a plain switch, not a counter: one OnEnableAllUI hides it however often
// OnDisableAllUI was raised.
void TileMatch_BlockUI::Start() {
    if (auto* gm = TileMatch_GameManager::Instance()) {
        subs_.Add(gm->OnDisableAllUI, this, [this] { SetBlocked(true); });
        subs_.Add(gm->OnEnableAllUI, this, [this] { SetBlocked(false); });
    }
    // Starts hidden, whatever state the scene left the object in.
    SetBlocked(false);
}

}  // namespace games
