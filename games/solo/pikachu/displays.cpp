/*
 * Four independent displays that react to events from the game manager and the shared event hub.
 * The time bar waits a frame after a new game, derives its total from the card count and counts
 * down to a revive offer or a loss. The hint button turns a completed rewarded video into an
 * OnShowHint event, the line display draws the points the board sends, and the score text prints
 * the latest score.
 */
#include "games/solo/pikachu/displays.h"

#include <string>

#include "engine/log.h"
#include "engine/time.h"
#include "framework/ads_manager.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "games/solo/pikachu/game_manager.h"

namespace games {

using framework::SinglePlayerWinEnum;

// ---- the time bar -----------------------------------------------------------------------

void Pikachu_TimeLine::Start() {
    // Has to be read before ShowBar first shrinks the bar, since later widths are fractions of
    // this one.
    if (TimeLineBar) FirstWidthBar = TimeLineBar->SizeDelta().x;
    CurrentWidthBar = FirstWidthBar;
    if (auto* gm = Pikachu_GameManager::Instance())
        subs_.Add(gm->OnSetTimeLine, this, &Pikachu_TimeLine::OnSetTimeLine);
    if (auto* hub = framework::CustomEventManager::Instance()) {
        subs_.Add(hub->OnNewGame, this, &Pikachu_TimeLine::OnNewGame);
        subs_.Add(hub->OnRevive, this, &Pikachu_TimeLine::OnRevive);
        subs_.Add(hub->OnCancelRevive, this, &Pikachu_TimeLine::OnCancelRevive);
        subs_.Add(hub->OnGameOver_SinglePlayer, this, &Pikachu_TimeLine::OnGameOver);
    }
}

void Pikachu_TimeLine::OnSetTimeLine(int cards, int row, int column) {
    // Only stored here; StartAfterAFrame turns the numbers into a time.
    TotalCard = cards;
    Row = row;
    Column = column;
}

void Pikachu_TimeLine::OnNewGame() {
    HasShowRevivePopup = false;
    StopCountdown();
    StartCoroutine(StartAfterAFrame());
}

engine::Routine Pikachu_TimeLine::StartAfterAFrame() {
    // The board has told its number of cards by now.
    co_await engine::NextFrame();
    const int cells = Row * Column;
    // Time scales with how full the board is: 48 cards on 8 by 12 cells get 240 * 48 / 96 = 120
    // seconds. The casts keep the division from dropping its fraction.
    TotalTime = cells > 0 ? TotalTimeInput * static_cast<float>(TotalCard) / static_cast<float>(cells) : 0;
    CurrentTime = TotalTime;
    // Two new games within one frame leave two of these routines waiting; the later one stops the
    // countdown the earlier one started, so only one clock runs.
    StopCountdown();
    ShowBar();
    if (TotalTime <= 0) {
        // No cards, no clock: the bar stays empty rather than running out at once.
        engine::Debug::LogError("Pikachu_TimeLine: a board of no cards has no time");
        co_return;
    }
    StartCountdown();
}

void Pikachu_TimeLine::StartCountdown() {
    // Set before the routine starts, so OnRevive cannot start a second countdown beside it.
    counting_ = true;
    countdown_ = StartCoroutine(Countdown());
}

void Pikachu_TimeLine::StopCountdown() {
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = {};
    counting_ = false;
}

engine::Routine Pikachu_TimeLine::Countdown() {
    for (;;) {
        co_await engine::NextFrame();
        CurrentTime -= engine::Time::DeltaTime();
        ShowBar();
        // Falls through once the time is used up; the steps below run once per countdown.
        if (CurrentTime > 0) continue;
        auto* gm = Pikachu_GameManager::Instance();
        // A pair matched in time still leaves: if it was the last, the game is won, and no
        // revive offer opens under the result.
        while (gm && gm->PairsLeaving > 0 && !gm->IsEnded()) co_await engine::NextFrame();
        // Cleared before any event goes out: OnRevive refuses while counting_ is set, and
        // StopCountdown must not try to stop the routine that is raising the event.
        counting_ = false;
        countdown_ = {};
        if (gm && gm->IsEnded()) co_return;
        // The first time the clock runs out brings the offer. After a revive was taken, the second
        // time ends the game as lost.
        if (HasShowRevivePopup) {
            if (gm) gm->EndGame(SinglePlayerWinEnum::Lose);
        } else {
            if (auto* hub = framework::CustomEventManager::Instance()) hub->OnShowRevivePopup.Raise();
        }
        co_return;
    }
}

void Pikachu_TimeLine::ShowBar() {
    const float left = TotalTime > 0 ? CurrentTime / TotalTime : 0;
    // The last frame usually overshoots zero, so a negative share is cut to an empty bar. With 30
    // of 120 seconds left, a 400 wide bar becomes 100 wide.
    CurrentWidthBar = FirstWidthBar * (left > 0 ? left : 0);
    if (TimeLineBar) TimeLineBar->SetSizeDelta({CurrentWidthBar, TimeLineBar->SizeDelta().y});
}

void Pikachu_TimeLine::OnRevive() {
    // Only the offer this bar made is answered: a game that has ended, or whose clock
    // still runs, takes no second chance.
    auto* gm = Pikachu_GameManager::Instance();
    if (counting_ || HasShowRevivePopup || (gm && gm->IsEnded()) || TotalTime <= 0) return;
    HasShowRevivePopup = true;
    // A revive gives half the original time, so 120 seconds restart at 60 and the bar returns to
    // half its width.
    CurrentTime = TotalTime / 2;
    ShowBar();
    StartCountdown();
}

void Pikachu_TimeLine::OnCancelRevive() {
    if (auto* gm = Pikachu_GameManager::Instance()) gm->EndGame(SinglePlayerWinEnum::Lose);
}

void Pikachu_TimeLine::OnGameOver(SinglePlayerWinEnum) {
    StopCountdown();
}

// ---- the hint ---------------------------------------------------------------------------

void Pikachu_HintButton::Start() {
    if (SelfButton) subs_.Add(SelfButton->OnClick, this, &Pikachu_HintButton::OnClick);
    if (auto* ads = framework::AdsManager::Instance())
        subs_.Add(ads->OnRewardAdsAvailable, this, &Pikachu_HintButton::OnRewardAdsAvailable);
    Refresh();
}

void Pikachu_HintButton::Refresh() {
    auto* ads = framework::AdsManager::Instance();
    // Without an ads manager the button counts as not ready, and OnClick then does nothing.
    IsRewardAdsReady = ads && ads->IsRewardAvailable();
    if (AdsIconImage) AdsIconImage->SetSprite(IsRewardAdsReady ? AdsAvailSprite : AdsNotAvailSprite);
}

void Pikachu_HintButton::OnRewardAdsAvailable() {
    IsRewardAdsReady = true;
    if (AdsIconImage) AdsIconImage->SetSprite(AdsAvailSprite);
}

void Pikachu_HintButton::OnClick() {
    auto* gm = Pikachu_GameManager::Instance();
    auto* ads = framework::AdsManager::Instance();
    // A hint is for a game being played with cards on the board.
    if (!gm || !ads || gm->IsEnded() || gm->RemainCardQty <= 0 || !IsRewardAdsReady) return;
    // The button may be destroyed while the video plays, so the callback holds a reference it can
    // test instead of a bare this.
    engine::Ref<Pikachu_HintButton> self(this);
    ads->ShowReward(
        [self](framework::AdEvent result) {
            // A video that was not completed successfully gives no hint. The game manager is
            // looked up afresh below because the one seen at the tap may be gone.
            if (result != framework::AdEvent::Success || !self) return;
            self->Refresh();
            if (auto* m = Pikachu_GameManager::Instance()) m->OnShowHint.Raise();
        },
        "Pikachu_Hint");
}

// ---- the line ---------------------------------------------------------------------------

void Pikachu_Line::Start() {
    if (auto* gm = Pikachu_GameManager::Instance())
        subs_.Add(gm->OnDrawLine, this, &Pikachu_Line::OnDrawLine);
}

void Pikachu_Line::OnDrawLine(const std::vector<engine::Vector2>& points) {
    // The first point is also the spawn position, so an empty list has to stop here.
    if (points.empty()) return;
    engine::GameObject* go =
        framework::PoolingSystem::Spawn(Lr, {points[0].x, points[0].y, 0}, engine::Quaternion::identity());
    if (!go) return;
    if (auto* lr = go->GetComponent<engine::LineRenderer>()) {
        // The count is set on every use, as a pooled line may still have the corners of an earlier
        // path: a straight join needs two points, two turns need four.
        lr->SetPositionCount(static_cast<int>(points.size()));
        for (size_t i = 0; i < points.size(); ++i)
            lr->SetPosition(static_cast<int>(i), {points[i].x, points[i].y, 0});
        lr->SetWidth(0.1f, 0.1f);
    }
    StartCoroutine(ReturnLater(go));
}

engine::Routine Pikachu_Line::ReturnLater(engine::GameObject* line) {
    engine::Ref<engine::GameObject> ref(line);
    // The same 0.2 seconds that CheckAttempt waits before it despawns the pair, so line and cards
    // go at about the same time.
    co_await engine::Wait(0.2f);
    if (ref) framework::PoolingSystem::Despawn(ref.Get());
}

// ---- the score --------------------------------------------------------------------------

void Pikachu_ScoreText::Start() {
    if (auto* gm = Pikachu_GameManager::Instance())
        subs_.Add(gm->OnSetScore, this, &Pikachu_ScoreText::OnSetScore);
}

void Pikachu_ScoreText::OnSetScore(int score) {
    if (ScoreDisplayText) ScoreDisplayText->SetText("<color=#F0684B>" + std::to_string(score) + "</color>");
}

}  // namespace games
