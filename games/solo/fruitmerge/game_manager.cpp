#include "games/solo/fruitmerge/game_manager.h"

#include "framework/custom_event_manager.h"

namespace games {

void FruitMerge_GameManager::EndGame() {
    // One end per game: the line that ended it stops watching, and nothing else ends it.
    if (IsEndGame || !IsGamePlaying) return;
    OnEndGame.Raise();
    IsEndGame = true;
    OnEnableLine.Raise(false);
    IsGamePlaying = false;
    if (auto* hub = framework::CustomEventManager::Instance())
        hub->OnGameOver_SinglePlayer.Raise(framework::SinglePlayerWinEnum::Lose);
}

engine::Routine FruitMerge_GameManager::SetCanSpawn() {
    co_await engine::Wait(1);
    IsCanSpawn = true;
}

}  // namespace games
