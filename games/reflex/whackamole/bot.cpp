/*
 * Turns the bot level into coroutines that raise blue's hammer event on fixed timers. OnNewGame
 * picks the level's routine, which may start watchers that ask the game manager for a mole before
 * some swings. The loops never finish by themselves, so OnEndGame has to stop them or they would
 * overlap the next game's.
 */
#include "games/reflex/whackamole/bot.h"

#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "games/reflex/whackamole/game_manager.h"

namespace games {

using engine::Wait;
using framework::BotLevel;

void WhackAMole_Bot::Start() {
    if (auto* hub = framework::Hub()) subs_.Add(hub->OnNewGame, this, &WhackAMole_Bot::OnNewGame);
    if (auto* gm = WhackAMole_GameManager::Instance())
        subs_.Add(gm->OnEndGame, this, &WhackAMole_Bot::OnEndGame);
}

void WhackAMole_Bot::OnNewGame() {
    if (framework::GameConfig::IsPVPMode()) return;
    switch (framework::GameConfig::BotLevel()) {
        case BotLevel::Easy:
            StartCoroutine(EasyBot());
            break;
        case BotLevel::Normal:
            StartCoroutine(NormalBot());
            break;
        case BotLevel::Hard:
            StartCoroutine(HardBot());
            break;
    }
}

void WhackAMole_Bot::Swing(int column) {
    if (auto* gm = WhackAMole_GameManager::Instance()) gm->OnHammerBlueDown.Raise(false, column);
}

bool WhackAMole_Bot::MoleUp(int column) {
    auto* gm = WhackAMole_GameManager::Instance();
    return gm && gm->CheckMole(column);
}

engine::Routine WhackAMole_Bot::EasyBot() {
    co_await Wait(3);
    for (;;) {
        Swing(0);
        co_await Wait(2);
        Swing(2);
        co_await Wait(3);
    }
}

engine::Routine WhackAMole_Bot::NormalBot() {
    for (;;) {
        co_await Wait(3.1f);
        Swing(0);
        // Whack1 never returns, so watchers add up: those started at 3.1, 6.2 and 9.3 s first look
        // at 6.15, 9.25 and 12.35 s.
        StartCoroutine(Whack1());
    }
}

engine::Routine WhackAMole_Bot::HardBot() {
    StartCoroutine(Whack1());
    StartCoroutine(Whack2());
    // This routine ends here; both watchers run on as coroutines of their own.
    co_return;
}

engine::Routine WhackAMole_Bot::Whack1() {
    co_await Wait(3.05f);
    for (;;) {
        // The mole is checked only at this instant; one rising just after waits for the next pass,
        // 5.05 s later.
        if (MoleUp(2)) Swing(2);
        co_await Wait(2);
        if (MoleUp(3)) Swing(3);
        co_await Wait(3.05f);
    }
}

engine::Routine WhackAMole_Bot::Whack2() {
    co_await Wait(3);
    for (;;) {
        if (MoleUp(0)) Swing(0);
        co_await Wait(1.5f);
        Swing(1);
        co_await Wait(3);
    }
}

void WhackAMole_Bot::OnEndGame() {
    StopAllCoroutines();
}

}  // namespace games
