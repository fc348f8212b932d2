// The blue side against one player: no buttons, a rhythm. The bot does not look at the
// red side; it neither answers red's strokes nor waits for an opening.
#include "engine/random.h"
#include "engine/time.h"
#include "framework/game_config.h"
#include "games/fight/duel/duel.h"

namespace games {

using framework::BotLevel;

void Duel_BlueButton::Start() {
    Duel_Buttons::Start();
    if (auto* gm = Duel_GameManager::Instance())
        subs_.Add(gm->OnBot, this, &Duel_BlueButton::OnBot);
}

bool Duel_BlueButton::ButtonsPlay() const {
    return framework::GameConfig::IsPVPMode();
}

void Duel_BlueButton::Update() {
    if (!IsBot) return;
    // The interval runs from the last action's start, through the action itself.
    Count += engine::Time::DeltaTime();
    if (Acting()) return;
    switch (framework::GameConfig::BotLevel()) {
        case BotLevel::Easy:
            EasyBot();
            break;
        case BotLevel::Normal:
            NormalBot();
            break;
        case BotLevel::Hard:
            HardBot();
            break;
    }
}

void Duel_BlueButton::Alternate() {
    if (!IsUseShield) {
        StartSword();
        IsUseShield = true;
    } else {
        StartShield();
        IsUseShield = false;
    }
}

void Duel_BlueButton::EasyBot() {
    if (Count < 2) return;
    Alternate();
    Count = 0;
}

void Duel_BlueButton::NormalBot() {
    if (Count < 1.3f) return;
    if (engine::Random::Range(0, 10) >= 5)
        StartSword();
    else
        StartShield();
    Count = 0;
}

void Duel_BlueButton::HardBot() {
    if (Count < 1.4f) return;
    if (engine::Random::Range(0, 10) >= 5)
        StartSword();
    else
        Alternate();
    Count = 0;
}

}  // namespace games
