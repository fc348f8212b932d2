/*
 * Builds both walls and takes their bricks down hit by hit. A ball's hit reaches the bricks as a
 * manager event; the one with that index loses a hit, and at zero it calls SetNewScore. That
 * raises a count event back to the spawner here, which lowers its wall's total and copies it to
 * the manager in time for the end test.
 */
#include "games/ball/blockbreaker/bricks.h"

#include <string>

#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "games/ball/blockbreaker/game_manager.h"

namespace games {

using framework::SideEnum;

void BlockBreaker_Breaker::Start() {
    if (auto* gm = BlockBreaker_GameManager::Instance())
        subs_.Add(gm->OnLostHaealBreaker, this, &BlockBreaker_Breaker::OnLostHaealBreaker);
}

void BlockBreaker_Breaker::OnLostHaealBreaker(int index, SideEnum sideEnum) {
    // Every brick hears every hit, so a shared index would damage two bricks at once.
    if (index != BreakerIndex) return;
    HealBreaker -= 1;
    CheckHealBreaker(sideEnum);
}

void BlockBreaker_Breaker::CheckHealBreaker(SideEnum sideEnum) {
    // Testing for exactly zero lets a brick score once: a further hit takes it to -1, which the
    // range test below turns away.
    if (HealBreaker == 0) {
        framework::PoolingSystem::Despawn(gameObject());
        if (auto* gm = BlockBreaker_GameManager::Instance()) gm->SetNewScore(1, sideEnum);
        return;
    }
    if (HealBreaker < 1 || HealBreaker > 4) return;
    // Looks are stored from one hit upward, so three hits left shows SpriteList[2] and the text
    // 30.
    if (SpriteBreaker && static_cast<int>(SpriteList.size()) >= HealBreaker)
        SpriteBreaker->SetSprite(SpriteList[static_cast<size_t>(HealBreaker - 1)]);
    if (TextScore) TextScore->SetText(std::to_string(HealBreaker * 10));
}

void BlockBreaker_SpawnBreaker::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &BlockBreaker_SpawnBreaker::OnNewGame);
    if (auto* gm = BlockBreaker_GameManager::Instance()) {
        subs_.Add(gm->OnCountRedBreaker, this, &BlockBreaker_SpawnBreaker::OnCountRedBreaker);
        subs_.Add(gm->OnCountBlueBreaker, this, &BlockBreaker_SpawnBreaker::OnCountBlueBreaker);
    }
}

void BlockBreaker_SpawnBreaker::OnNewGame() {
    BuildWall(true);
    BuildWall(false);
    // The manager's totals start at zero, which its end test reads as a wall gone, so they are
    // filled in as soon as both walls stand.
    if (auto* gm = BlockBreaker_GameManager::Instance()) {
        gm->TotalBlueBreaker = TotalBlueBreaker;
        gm->TotalRedBreaker = TotalRedBreaker;
    }
}

void BlockBreaker_SpawnBreaker::BuildWall(bool blue) {
    for (int i = 0; i < kRows; ++i) {
        // The row nearest the side's paddle breaks with one hit, the one by the middle
        // line needs four.
        const int hits = blue ? 4 - i : i + 1;
        // Rows run upward for both sides: red's from -2.112 to -0.312, blue's from 0.312 to 2.112.
        // That is why the hits count up for red and down for blue.
        const float y = blue ? BlueRowY(i) : RedRowY(i);
        for (int j = 0; j < kColumns; ++j) {
            auto* brick = framework::PoolingSystem::Spawn<BlockBreaker_Breaker>(
                blue && BlueBreakerPrefabs ? BlueBreakerPrefabs : BreakerPrefabs);
            // A brick the pool did not supply is left out of the total too, so the wall can still
            // be cleared.
            if (!brick) continue;
            // Every brick of the row starts with the row's hits and look.
            brick->HealBreaker = hits;
            brick->CheckHealBreaker(blue ? SideEnum::Blue : SideEnum::Red);
            // Red gets 0 to 19 and blue 100 to 119; blue's row 1, column 1 is 100 + 5 + 1 = 106.
            brick->BreakerIndex = (blue ? 100 : 0) + kColumns * i + j;
            brick->transform()->SetParent(transform());
            brick->transform()->SetPosition({BrickX(j), y, 0});
            if (blue) {
                BlueBreakerList.push_back(brick);
                ++TotalBlueBreaker;
            } else {
                RedBreakerList.push_back(brick);
                ++TotalRedBreaker;
            }
        }
    }
}

void BlockBreaker_SpawnBreaker::OnCountRedBreaker() {
    --TotalRedBreaker;
    if (auto* gm = BlockBreaker_GameManager::Instance()) gm->TotalRedBreaker = TotalRedBreaker;
}

void BlockBreaker_SpawnBreaker::OnCountBlueBreaker() {
    --TotalBlueBreaker;
    if (auto* gm = BlockBreaker_GameManager::Instance()) gm->TotalBlueBreaker = TotalBlueBreaker;
}

}  // namespace games
