/*
 * Takes a match from the new-game signal to its single result. StartGame raises the start events,
 * one of which sets the clock running; goals are then counted by SetScore, while the clock counts
 * down in its own Update and calls EndGame when it runs out. EndGame raises OnEndGame, which also
 * stops the clock.
 */
#include "games/ball/football/game_manager.h"

#include <cmath>
#include <string>

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void Football_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &Football_GameManager::StartGame);
}

void Football_GameManager::StartGame() {
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScores, BlueScores});
    OnTime.Raise();
    OnJoyStick.Raise();
    if (OnBotMove.HasListeners()) OnBotMove.Raise();
}

void Football_GameManager::SetScore(bool isRedGoal) {
    if (decided_) return;
    if (isRedGoal)
        RedScores += 1;
    else
        BlueScores += 1;
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScores, BlueScores});
}

void Football_GameManager::EndGame() {
    const SideEnum winner = RedScores == BlueScores  ? SideEnum::None
                            : RedScores > BlueScores ? SideEnum::Red
                                                     : SideEnum::Blue;
    RaiseGameOverOnce(decided_, winner, [this] { OnEndGame.Raise(); });
}

void Football_Time::Start() {
    if (auto* gm = Football_GameManager::Instance()) {
        subs_.Add(gm->OnTime, this, &Football_Time::OnTime);
        subs_.Add(gm->OnEndGame, this, &Football_Time::OnEndGame);
    }
    TimePlay = static_cast<int>(TimePlayFloat);
    Show();
}

void Football_Time::OnTime() {
    IsStart = true;
}

void Football_Time::OnEndGame() {
    IsStart = false;
}

void Football_Time::Update() {
    if (!IsStart) return;
    TimePlayFloat -= engine::Time::DeltaTime();
    // Truncation drops the fraction: 45 less a frame of 0.02 reads 44, and 0.98 reads 0, which
    // ends the match.
    TimePlay = static_cast<int>(std::trunc(TimePlayFloat));
    Show();
    // Tested after Show, so the last value is on the text before the end is announced.
    if (TimePlay <= 0) {
        if (auto* gm = Football_GameManager::Instance()) gm->EndGame();
        IsStart = false;
    }
}

void Football_Time::Show() {
    // A long last frame can take the clock below zero: it still reads "00".
    const int seconds = TimePlay < 0 ? 0 : TimePlay;
    // shown_ starts at -1, which seconds cannot be, so the first call with a text writes it; later
    // calls write only when the second changes.
    if (!TimeText || seconds == shown_) return;
    shown_ = seconds;
    TimeText->SetText(seconds < 10 ? "0" + std::to_string(seconds) : std::to_string(seconds));
}

}  // namespace games
