/*
 * Drives the blue hand from events and a check on each frame. StartRoutine subscribes to the
 * countdown, player and result events; the countdown then decides whether blue's picks reach
 * OnChangeHand or the time left reaches CountTime. In the second case Update works through
 * ResetHand and Choose, and the red wins gathered by OnSetWinLose decide how SetBot picks.
 */
#include "games/reflex/rockpaperscissor/bot.h"

#include "engine/ease.h"
#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "games/common/bot_chance.h"

namespace games {

using framework::BotLevel;
using framework::GameConfig;

int RockPaperScissor_Bot::RandomCountFor(BotLevel level) {
    // A table by level, as the bots' weights are kept.
    static const BotWeightTable kLetPass{.Easy = 3, .Normal = 2, .Hard = 1};
    return kLetPass[level];
}

engine::Routine RockPaperScissor_Bot::StartRoutine() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &RockPaperScissor_Bot::OnStartingCountdown);
    if (auto* gm = RockPaperScissor_GameManager::Instance()) {
        subs_.Add(gm->OnSetPlayer, this, &RockPaperScissor_Bot::OnSetPlayer);
        subs_.Add(gm->OnSetWinLose, this, &RockPaperScissor_Bot::OnSetWinLose);
    }
    // The subscriptions come before this first wait, so a countdown or result raised while it is
    // pending is still heard.
    co_await HandStartRoutine();
    RotateVector = {0, 0, 150};
    co_await engine::NextFrame();
    if (auto* gm = RockPaperScissor_GameManager::Instance()) gm->OnSetBot.Raise(this);
}

void RockPaperScissor_Bot::OnStartingCountdown() {
    auto* gm = RockPaperScissor_GameManager::Instance();
    if (!gm) return;
    if (GameConfig::IsPVPMode()) {
        modeSub_ = gm->OnChangeHandBlue.Subscribe(this, &RockPaperScissor_Bot::OnChangeHand);
        return;
    }
    modeSub_ = gm->OnCountTime.Subscribe(this, &RockPaperScissor_Bot::OnCountTime);
    BotRandomCount = RandomCountFor(GameConfig::BotLevel());
}

void RockPaperScissor_Bot::Update() {
    if (!IsStartGame || GameConfig::IsPVPMode()) return;
    // IsChoose limits the hand to one pick a turn: at 3.9 ResetHand sets it, at 0.08 Choose clears
    // it, and at 0.05 neither branch runs. From 4 upwards neither runs either, so the last pick
    // stays.
    if (CountTime <= 0.1f && IsChoose)
        Choose();
    else if (0.1f < CountTime && CountTime < 4)
        ResetHand();
}

void RockPaperScissor_Bot::Choose() {
    SetBot();
    ShowIcon(BotIndex);
    IsChoose = false;
}

void RockPaperScissor_Bot::SetBot() {
    // The comparison is strict: on Normal, which lets 2 pass, the third red win makes 2 < 3 true
    // and the next pick is rigged.
    if (BotRandomCount < BotLoseCount)
        SetBotWin();
    else
        BotIndex = engine::Random::Range(0, 3);
}

void RockPaperScissor_Bot::SetBotWin() {
    const auto red = static_cast<RockPaperScissor_Type>(Player ? Player->PlayerIndex : 0);
    // BeatenBy gives the pick that beats its argument: Paper for Rock. Red's pick is read as it
    // stands at this moment.
    BotIndex = static_cast<int>(BeatenBy(red));
}

void RockPaperScissor_Bot::ResetHand() {
    BotIndex = static_cast<int>(RockPaperScissor_Type::Rock);
    ShowIcon(BotIndex);
    IsChoose = true;
}

void RockPaperScissor_Bot::OnChangeHand(RockPaperScissor_Type type) {
    BotIndex = static_cast<int>(type);
    ShowIcon(BotIndex);
}

void RockPaperScissor_Bot::OnSetWinLose(bool isPlayerWin, bool isBotWin) {
    if (isBotWin) {
        MoveArm();
        SetOrderInLayer();
    } else if (isPlayerWin) {
        // Counted in both modes; when neither flag is set, the count stays as it is.
        BotLoseCount += 1;
    }
}

void RockPaperScissor_Bot::MoveArm() {
    // The bot beating the player claps a sound of its own.
    StretchArm(GameConfig::IsPVPMode() ? ClapHandWhenWinSound : ClapHandWhenLoseSound);
}

}  // namespace games
