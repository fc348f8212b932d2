#pragma once
// The memory card game's match: whose turn it is, both scores, the cards up, and the
// game's own events. The turn and the scores are named crossed against the screen:
// `IsRed` means the top (blue) player is on turn, and `RedScore` holds the top player's
// pairs.
#include "engine/event.h"
#include "engine/singleton.h"

namespace games {

enum class MathchingPairs_StateEnum { None = 0, Red = 1, Blue = 2 };

// The first manager of a scene stays; a later copy destroys its own object.
class MatchingPairs_GameManager : public engine::SceneSingleton<MatchingPairs_GameManager> {
  public:
    // True while the top player (the bot, against the bot) is on turn. Scene data: who
    // opens.
    bool IsRed = true;
    int RedScore = 0;        // the top player's pairs
    int BlueScore = 0;       // the bottom player's pairs
    int CountCard = 0;       // cards up or taken off: +1 per card turned up, -2 per miss
    bool IsNewGame = false;  // the deal has settled: cards can be tapped
    MathchingPairs_StateEnum CurrentTurn = MathchingPairs_StateEnum::Red;  // not used by the rules

    engine::Event<bool> OnRedTurn;                               // the old IsRed at a turn change
    engine::Event<bool> OnBlueTurn;                              // the new IsRed
    engine::Event<int> OnFirstRevealedBot, OnSecondRevealedBot;  // card index
    engine::Event<bool> OnEndGame;                               // always true
    engine::Event<int, int> OnRevealCard;                        // card index, picture id

    // The pair goes to the player on turn; once every card is up or taken the match
    // ends (the player with more pairs wins); then the score goes out, bottom first.
    void SetNewScore(int changedScore, MathchingPairs_StateEnum currentTurn, int maxCardCount);
    // The turn passes.
    void NextTurn();
    bool IsDecided() const { return decided_; }

  private:
    bool decided_ = false;  // the match's one result has gone out
};

}  // namespace games
