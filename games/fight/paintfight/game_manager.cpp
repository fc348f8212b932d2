/*
 * Keeps both percentages and ends the match once, by score or by clock. SetScore and EndGame both
 * go through RaiseGameOverOnce with the shared IsGameOver flag, so whichever comes second decides
 * nothing. The clock starts on the hub's OnNewGame, counts down in Update and stops on OnGameOver,
 * which both endings raise.
 */
#include "games/fight/paintfight/game_manager.h"

#include "engine/format.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void PaintFight_GameManager::SetScore(SideEnum side, int score) {
    if (side == SideEnum::Blue)
        BlueScores = score;
    else if (side == SideEnum::Red)
        RedScores = score;
    auto* hub = framework::CustomEventManager::Instance();
    // Raised even after the match is over, so late splats still show on the score line.
    if (hub) hub->OnSetScore.Raise({RedScores, BlueScores});
    SideEnum winner;
    if (RedScores == 100)
        winner = SideEnum::Red;
    else if (BlueScores == 100)
        winner = SideEnum::Blue;
    else
        return;
    RaiseGameOverOnce(IsGameOver, winner, {}, [this] { OnGameOver.Raise(); });
}

void PaintFight_GameManager::EndGame() {
    const SideEnum winner = RedScores == BlueScores  ? SideEnum::None
                            : RedScores > BlueScores ? SideEnum::Red
                                                     : SideEnum::Blue;
    RaiseGameOverOnce(IsGameOver, winner, [this] { OnGameOver.Raise(); });
}

// ---- the clock ---------------------------------------------------------------------------

void PaintFight_Time::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &PaintFight_Time::OnTime);
    if (auto* gm = PaintFight_GameManager::Instance())
        subs_.Add(gm->OnGameOver, this, &PaintFight_Time::OnGameOver);
    TimePlay = static_cast<int>(TimePlayFloat);
    ShowTime();
}

void PaintFight_Time::OnTime() {
    IsStart = true;
}

void PaintFight_Time::OnGameOver() {
    IsStart = false;
}

void PaintFight_Time::ShowTime() {
    if (!TimeText || TimePlay == shown_) return;
    shown_ = TimePlay;
    TimeText->SetText(engine::Format(TimePlay < 10 ? "0{0}" : "{0}", TimePlay));
}

void PaintFight_Time::Update() {
    if (!IsStart) return;
    TimePlayFloat -= engine::Time::DeltaTime();
    // The cast drops the fraction: 59.98 shows 59 and 0.98 shows 00, so a clock set to 60 ends the
    // match after about 59 seconds.
    TimePlay = static_cast<int>(TimePlayFloat);
    ShowTime();
    if (TimePlay <= 0)
        if (auto* gm = PaintFight_GameManager::Instance()) gm->EndGame();
}

}  // namespace games
