/*
 * Keeps the match's state between moles and hammers: columns record and clear the row that is up,
 * hammers query it and add points. Once a score reaches WinScore, decided_ blocks further scoring
 * and OnEndGame stops the columns' timers.
 */
#include "games/reflex/whackamole/game_manager.h"

#include <algorithm>

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void WhackAMole_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &WhackAMole_GameManager::OnNewGame);
}

void WhackAMole_GameManager::OnNewGame() {
    IsNewGame = true;
}

bool WhackAMole_GameManager::CheckMole(int columnIndex) const {
    auto it = MolePosDict.find(columnIndex);
    return it != MolePosDict.end() && it->second >= 0;
}

void WhackAMole_GameManager::ShowMole(int columnIndex, int rowIndex) {
    MolePosDict[columnIndex] = rowIndex;
}

void WhackAMole_GameManager::HideMole(int columnIndex) {
    MolePosDict[columnIndex] = -1;
}

void WhackAMole_GameManager::SetNewScore(int changedScore, bool isRed) {
    if (decided_) return;
    int& score = isRed ? RedScore : BlueScore;
    // With WinScore 10, a score of 9 plus 1 decides the match; a negative change stops at 0.
    score = std::max(score + changedScore, 0);
    if (score >= WinScore) {
        score = WinScore;
        RaiseGameOverOnce(decided_, isRed ? SideEnum::Red : SideEnum::Blue, {}, [this] {
            IsNewGame = false;
            OnEndGame.Raise();
        });
    }
    // Raised after the deciding branch, so listeners get the winning score after the result.
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScore, BlueScore});
}

}  // namespace games
