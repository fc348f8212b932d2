/*
 * Counts the rounds each side wins, ends the match at TargetScore, and converts between board
 * cells and local positions.
 */
#include "games/chase/mazerunner/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void MazeRunner_GameManager::IncreateScore(SideEnum sideEnum) {
    if (decided_) return;
    const bool red = sideEnum == SideEnum::Red;
    const int score = red ? ++RedScore : ++BlueScore;
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScore, BlueScore});
    // The score rises by one per call, so equality is enough to catch the winning round.
    if (score != TargetScore) return;
    // The game's own objects hear the end first, the hub after them.
    RaiseGameOverOnce(decided_, red ? SideEnum::Red : sideEnum, [this] { OnEndGame.Raise(); });
}

// Centres the board on the origin: with 12 columns and Pixel 64, x runs from -352 (cell 0) to 352
// (cell 11).
engine::Vector3 MazeRunner_GameManager::CellPosition(engine::Vector2Int cell) const {
    return {(static_cast<float>(cell.x) - static_cast<float>(BoardWidth) * 0.5f + 0.5f) * Pixel,
            (static_cast<float>(cell.y) - static_cast<float>(BoardHeight) * 0.5f + 0.5f) * Pixel, 0};
}

// Inverts CellPosition without clamping, so a position off the board gives a cell outside it.
engine::Vector2Int MazeRunner_GameManager::CellAt(engine::Vector3 local) const {
    return {engine::Mathf::RoundToInt(local.x / Pixel + static_cast<float>(BoardWidth) * 0.5f - 0.5f),
            engine::Mathf::RoundToInt(local.y / Pixel + static_cast<float>(BoardHeight) * 0.5f - 0.5f)};
}

}  // namespace games
