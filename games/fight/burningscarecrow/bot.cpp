// BurningScareCrow's bot, in the blue torch. It never swipes: each cycle it waits a fixed
// time from the moment its torch is ready, then throws straight at a red scarecrow that
// still stands (a hit) or at one that has burnt (a miss, over burnt ground). The draw for
// a throw is made in the cycle before it; the level sets the chance of a hit.
#include <algorithm>

#include "engine/random.h"
#include "engine/time.h"
#include "framework/game_config.h"
#include "framework/sound_manager.h"
#include "games/fight/burningscarecrow/match.h"
#include "games/fight/burningscarecrow/torches.h"

namespace games {

using engine::Vector2;
using framework::BotLevel;
using framework::GameConfig;

namespace {
// The exclusive upper bound of the draw 1..n-1: a hit when it comes out 1.
int EndNumberFor(BotLevel level, int otherwise) {
    switch (level) {
        case BotLevel::Easy:
            return 5;  // one throw in four
        case BotLevel::Normal:
            return 3;  // one in two
        case BotLevel::Hard:
            return 2;  // every throw
    }
    return otherwise;
}
}  // namespace

void BurningScareCrow_BossScript::OnLoadRedCrowPos(engine::Transform* redCrowPos) {
    RedCrowPosList.push_back(redCrowPos);
}

void BurningScareCrow_BossScript::OnRemoveRedCrowPos(engine::Transform* redCrowPos) {
    RedCrowBurned.push_back(redCrowPos);
    RedCrowPosList.erase(std::remove(RedCrowPosList.begin(), RedCrowPosList.end(), redCrowPos),
                         RedCrowPosList.end());
}

void BurningScareCrow_BossScript::OnStartGame(bool isStartGame) {
    BurningScareCrow_ControllerScript::OnStartGame(isStartGame);
    if (GameConfig::IsPVPMode()) return;
    EndNumberRandom = EndNumberFor(GameConfig::BotLevel(), EndNumberRandom);
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(BossAction());
}

void BurningScareCrow_BossScript::BotUpdate() {
    if (!IsStartGame) return;
    if (!IsBossMove) {
        CountTime += engine::Time::DeltaTime();
        if (CountTime >= TimeToSpawn) {
            RandomHit();
            IsBossMove = true;
        }
        return;
    }
    // Until the throw sets a direction the torch spins where it stands.
    Move();
}

engine::Routine BurningScareCrow_BossScript::BossAction() {
    ThrowTorch();
    co_await engine::Wait(TimeToSpawn + 0.1f);
    IsBossMove = true;
    Direction = BossDirection;
    PlayThrowSound();
}

void BurningScareCrow_BossScript::ThrowTorch() {
    if (RandomRatio < 2)
        HitCrow();
    else
        MissCrow();
}

Vector2 BurningScareCrow_BossScript::Toward(engine::Transform* target) const {
    const engine::Vector3 p = target->Position();
    const Vector2 v = Vector2(p.x, p.y) - FirstPos;
    const float length = v.Magnitude();
    return length > 0.00001f ? v / length : Vector2(0, 0);
}

void BurningScareCrow_BossScript::HitCrow() {
    if (RedCrowPosList.empty()) {
        BossDirection = {0, 0};
        return;
    }
    // The index was drawn a cycle ago: a throw since may have burnt two, so it is kept
    // inside the list as it is now.
    const int last = static_cast<int>(RedCrowPosList.size()) - 1;
    BossDirection = Toward(RedCrowPosList[static_cast<size_t>(std::clamp(RandomPos, 0, last))]);
}

void BurningScareCrow_BossScript::MissCrow() {
    // A miss aims at burnt ground; with none burnt yet, at a standing scarecrow instead.
    if (RedCrowBurned.empty()) {
        HitCrow();
        return;
    }
    const int last = static_cast<int>(RedCrowBurned.size()) - 1;
    BossDirection = Toward(RedCrowBurned[static_cast<size_t>(std::clamp(RandomPosMissing, 0, last))]);
}

void BurningScareCrow_BossScript::RandomHit() {
    RandomRatio = engine::Random::Range(1, EndNumberRandom);
    if (RandomRatio <= 1) {
        RandomPos = engine::Random::Range(0, static_cast<int>(RedCrowPosList.size()) - 1);
    } else if (!RedCrowBurned.empty()) {
        RandomPosMissing = engine::Random::Range(0, static_cast<int>(RedCrowBurned.size()));
    }
}

}  // namespace games
