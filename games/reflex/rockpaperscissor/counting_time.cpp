/*
 * Runs a turn's clock and decides what follows it. While IsStartGame is set, each frame tells the
 * time left, lowers it and picks the label; once it has run out, a coroutine compares the hands'
 * picks, announces the result and starts the next turn or ends the match. The lengths come from
 * the red hand through OnSetCountTime, which has to arrive before the first count.
 */
#include "games/reflex/rockpaperscissor/counting_time.h"

#include <cstring>

#include "engine/time.h"
#include "games/reflex/rockpaperscissor/bot.h"
#include "games/reflex/rockpaperscissor/hands.h"

namespace games {

void RockPaperScissor_CountingTime::Start() {
    if (auto* gm = RockPaperScissor_GameManager::Instance()) {
        subs_.Add(gm->OnSetPlayer, this, &RockPaperScissor_CountingTime::OnSetPlayer);
        subs_.Add(gm->OnSetBot, this, &RockPaperScissor_CountingTime::OnSetBot);
        subs_.Add(gm->OnStartGame, this, &RockPaperScissor_CountingTime::OnStartGame);
        subs_.Add(gm->OnSetCountTime, this, &RockPaperScissor_CountingTime::SetCountTime);
    }
    ShowLabel(nullptr);
}

void RockPaperScissor_CountingTime::Update() {
    if (IsStartGame) Counting();
}

void RockPaperScissor_CountingTime::SetCountTime(float time) {
    // With time = 0.45 a beat is 2 * 0.45 + 0.1 = 1 second, so the marks fall at 1, 2 and 3 and
    // the count lasts 4.
    const float beat = 2 * time + 0.1f;
    Time_1 = beat;
    Time_2 = 2 * beat;
    Time_3 = 3 * beat;
    Time_Total = CountTime = 4 * beat;
}

void RockPaperScissor_CountingTime::Counting() {
    auto* gm = RockPaperScissor_GameManager::Instance();
    if (gm) gm->OnCountTime.Raise(CountTime);
    // Checked after the raise, so listeners also hear the final value at or below zero.
    if (CountTime <= 0) {
        StartCoroutine(WinnerMoveArm());
        return;
    }
    CountTime -= engine::Time::DeltaTime();
    const float c = CountTime;
    if (Time_2 < c && c <= Time_3)
        ShowLabel("3");
    else if (Time_1 < c && c <= Time_2)
        ShowLabel("2");
    else if (0.1f < c && c <= Time_1)
        ShowLabel("1");
    else
        ShowLabel(nullptr);  // the first beat, and the last tenth of a second
}

void RockPaperScissor_CountingTime::ShowLabel(const char* text) {
    if (!CountText) return;
    // labelSet_ lets the very first call through: shown_ starts null, so hiding the label in Start
    // would otherwise look like no change. Only the pointer is kept, so text must outlive the
    // call, as literals do.
    const bool same =
        labelSet_ && (text == shown_ || (text && shown_ && std::strcmp(text, shown_) == 0));
    if (same) return;
    labelSet_ = true;
    shown_ = text;
    CountText->gameObject()->SetActive(text != nullptr);
    if (text) CountText->SetText(text);
}

void RockPaperScissor_CountingTime::CheckWinLose() {
    // A missing hand counts as index 0, Rock.
    PlayerIndex = Player ? Player->PlayerIndex : 0;
    BotIndex = Bot ? Bot->BotIndex : 0;
    const int result = Compare(static_cast<RockPaperScissor_Type>(PlayerIndex),
                               static_cast<RockPaperScissor_Type>(BotIndex));
    IsPlayerWin = result > 0;
    IsBotWin = result < 0;
    if (auto* gm = RockPaperScissor_GameManager::Instance()) {
        gm->SetScore(IsPlayerWin, IsBotWin);
        // Comes back to this class's own OnStartGame and stops Counting, so the turn is settled
        // once.
        gm->OnStartGame.Raise(false);
    }
}

engine::Routine RockPaperScissor_CountingTime::WinnerMoveArm() {
    CheckWinLose();
    co_await engine::Wait(0.5f);
    if (auto* gm = RockPaperScissor_GameManager::Instance())
        gm->OnSetWinLose.Raise(IsPlayerWin, IsBotWin);
    co_await engine::Wait(1.0f);
    auto* gm = RockPaperScissor_GameManager::Instance();
    if (!gm) co_return;
    if (gm->IsGameOver()) {
        gm->GameOver();
        co_return;
    }
    IsPlayerWin = IsBotWin = false;
    PlayerIndex = BotIndex = 0;
    // The clock is refilled before counting resumes; at zero the next frame would end the new turn
    // at once.
    CountTime = Time_Total;
    IsStartGame = true;
    gm->OnNewTurn.Raise(true);
}

}  // namespace games
