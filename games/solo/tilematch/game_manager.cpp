/*
 * Turns the session's current level into a kind count, treating a missing session as level 1.
 */
#include "games/solo/tilematch/game_manager.h"

#include "framework/game_manager.h"
#include "games/solo/tilematch/levels.h"

namespace games {

int TileMatch_GameManager::GetPairCount() const {
    auto* session = framework::GameManager::Instance();
    return TileMatch_PairCount(session ? session->GetCurrentLevelForSinglePlayerGame() : 1);
}

}  // namespace games
