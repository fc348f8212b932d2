/*
 * Runs the lead-in to a round and writes the two-player score. OnStartCountdown wakes the hidden
 * panel, starts the fades and then the Count coroutine, which steps through ShowNumber, raises
 * OnNewGame and hides the panel again. ScoreText is separate and only listens for scores on the
 * same hub.
 */
#include "framework/countdown_panel.h"

#include "engine/format.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/game_manager.h"
#include "framework/log_manager.h"
#include "framework/sound_manager.h"

namespace framework {

void CountdownPanel::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &CountdownPanel::OnStartCountdown);
    // Hiding comes after subscribing, since the hub's event is what switches the panel on again.
    gameObject()->SetActive(false);
}

void CountdownPanel::OnStartCountdown() {
    gameObject()->SetActive(true);
    LogAnalytics("play_" + CurrentGameKey());
    if (GreyPanel) engine::Tween::Fade(GreyPanel, 0.5f, 0.25f);
    // With a cover the count begins after 0.25 + 0.5 = 0.75 s, so OnNewGame follows about 3.75 s
    // after the event; without one it follows after about 3 s.
    if (LoadingPanel) {
        // The count starts when the cover has gone (also when it was gone already).
        engine::Tween::Fade(LoadingPanel, 0.0f, 0.5f).SetDelay(0.25f).OnComplete([this] {
            if (gameObject()->ActiveInHierarchy()) StartCoroutine(Count());
        });
    } else {
        StartCoroutine(Count());
    }
    if (LoadingIcon) engine::Tween::Fade(LoadingIcon, 0.0f, 0.5f).SetDelay(0.25f);
}

void CountdownPanel::ShowNumber(size_t i) {
    if (CountdownNumber) {
        CountdownNumber->gameObject()->SetActive(true);
        // An index past the end of the list leaves the previous picture in place, and the tick
        // still plays.
        if (i < NumberSpriteList.size()) CountdownNumber->SetSprite(NumberSpriteList[i]);
        CountdownNumber->SetNativeSize();
    }
    if (SoundManager* s = SoundManager::Instance()) s->PlayEffect(CountdownSound, 1, 1, -1, "");
}

engine::Routine CountdownPanel::Count() {
    for (size_t i = 0; i < 3; ++i) {
        ShowNumber(i);
        co_await engine::Wait(1);
    }
    if (CountdownNumber) CountdownNumber->gameObject()->SetActive(false);
    if (GreyPanel) engine::Tween::Fade(GreyPanel, 0.0f, 0.25f);
    if (auto* hub = CustomEventManager::Instance()) hub->OnNewGame.Raise();
    if (SoundManager* s = SoundManager::Instance()) s->PlayWhistleAtStartGame();
    gameObject()->SetActive(false);
}

void ScoreText::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnSetScore, this, &ScoreText::OnSetScore);
}

void ScoreText::OnSetScore(engine::Vector2Int score) {
    if (!ScoreDisplayText) return;
    // The shown_ flag lets the first score through even when it equals the initial value of
    // shownScore_.
    if (shown_ && score == shownScore_) return;
    shown_ = true;
    shownScore_ = score;
    ScoreDisplayText->SetText(engine::Format(
        "<color=#F0684B>{0}</color> \u2022 <color=#6A70BD>{1}</color>", score.x, score.y));
}

}  // namespace framework
