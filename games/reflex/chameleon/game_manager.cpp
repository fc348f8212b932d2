/*
 * Applies each score change, with its sound, and sends out the result once a side reaches
 * WinScore.
 */
#include "games/reflex/chameleon/game_manager.h"

#include <algorithm>

#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/sound_manager.h"
#include "games/common/match_result.h"

namespace games {

void Chameleon_GameManager::SetNewScore(int changedScore, bool isRedGetScore) {
    if (decided_) return;
    if (framework::GameConfig::IsPVPMode() || isRedGetScore) {
        if (auto* sound = framework::SoundManager::Instance())
            sound->PlayEffect(changedScore >= 1 ? EatGood : EatBad);
    }
    int& score = isRedGetScore ? ScoreRed : ScoreBlue;
    // A toxic beetle at 0 gives max(-1, 0), so the score stays 0.
    score = std::max(score + changedScore, 0);
    if (score >= WinScore) {
        score = WinScore;
        // Goes out before the final OnSetScore, an order the tests check; 9 + 3 is already cut to
        // 10.
        RaiseGameOverOnce(decided_,
                          isRedGetScore ? framework::SideEnum::Red : framework::SideEnum::Blue, {},
                          [this] { OnEndGame.Raise(); });
    }
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({ScoreRed, ScoreBlue});
}

}  // namespace games
