// The blue ninja's bot: it wanders in a new near-random direction every ChangeDir_Time,
// turns straight back from whatever it touches, and throws at the red ninja's current
// place whenever its cooldown allows; the levels differ only in that cooldown.
#include "engine/random.h"
#include "framework/game_config.h"
#include "games/fight/ninjafight/fighters.h"

namespace games {

using engine::Vector2;
using framework::BotLevel;
using framework::GameConfig;

namespace {

// The bot's cooldown is the scene's cooldown times this.
float CooldownFactor(BotLevel level) {
    switch (level) {
        case BotLevel::Easy:
            return 1.8f;
        case BotLevel::Normal:
            return 1.6f;
        case BotLevel::Hard:
            return 1.1f;
    }
    return 1;
}

Vector2 Unit(Vector2 v) {
    const float m = v.Magnitude();
    return m > 0.00001f ? v / m : Vector2(0, 0);
}

}  // namespace

void NinjaFight_Blue::OnNewGame() {
    NewGame = true;
    StartCoroutine(ChangeDir());
    if (!GameConfig::IsPVPMode()) AttackTimeCoolDown *= CooldownFactor(GameConfig::BotLevel());
}

engine::Routine NinjaFight_Blue::ChangeDir() {
    co_await engine::Wait(ChangeDir_Time);
    for (;;) {
        const int rx = engine::Random::Range(-180, 180);
        const int ry = engine::Random::Range(-180, 180);
        MoveDir = Unit(MoveDir + Vector2(static_cast<float>(rx), static_cast<float>(ry)));
        co_await engine::Wait(ChangeDir_Time);
    }
}

void NinjaFight_Blue::Moving() {
    if (GameConfig::IsPVPMode()) {
        NinjaFight_Red::Moving();
        return;
    }
    Walk(MoveDir, false);
}

void NinjaFight_Blue::Attack() {
    if (GameConfig::IsPVPMode()) {
        NinjaFight_Red::Attack();
        return;
    }
    if (PlayerPos) {
        const engine::Vector3 to = PlayerPos->Position() - transform()->Position();
        AttackDir = Unit({to.x, to.y});
    }
    if (AttackTimeCountDown > 0) return;
    Throw(AttackDir);
}

}  // namespace games
