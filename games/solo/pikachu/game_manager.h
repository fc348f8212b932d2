#pragma once
// The tile-pair puzzle's score and its own events, through which the board, the cards,
// the time bar, the line and the hint talk to each other. It also tells the game's one
// result: a win and a loss that come close together never make two.
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace games {

class Pikachu_MainCard;

// One per scene: a later copy destroys its own object.
class Pikachu_GameManager : public engine::SceneSingleton<Pikachu_GameManager> {
  public:
    int Score = 0;
    int AddScore = 10;  // points for one removed pair
    int RemainCardQty = 0;
    // Pairs found and on their way off the board (their removal lands 0.2 s later): the
    // time bar lets them land before it decides that time ran out.
    int PairsLeaving = 0;

    engine::Event<int, engine::Vector2Int, engine::Vector2, Pikachu_MainCard*> OnChooseCard;
    engine::Event<> OnDespawnCard;
    engine::Event<> OnChooseFalse;
    engine::Event<const std::vector<engine::Vector2>&> OnDrawLine;
    engine::Event<int, int, int> OnSetTimeLine;  // cards, Row, Column
    engine::Event<int> OnSetScore;
    engine::Event<> OnShowHint;
    engine::Event<engine::Vector2Int> OnShowHintedCard;

    // One pair removed from a board of `totalCard` cards; the last pair wins the game
    // (before the new score is shown).
    void SetScore(int totalCard);
    // Raises the game's result, unless this game already has one.
    void EndGame(framework::SinglePlayerWinEnum result);
    bool IsEnded() const { return ended_; }

    void Start() override;

  private:
    void OnNewGame();
    void OnGameOver(framework::SinglePlayerWinEnum);
    bool ended_ = true;  // until the first game starts
    engine::Subscriptions subs_;
};

}  // namespace games
