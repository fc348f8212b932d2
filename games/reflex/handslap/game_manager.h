#pragma once
// HandSlap's match: each player has a hand to slap with and one to pull away. In each
// column of the screen a slapping hand meets the other side's hand to pull away; a tap
// in a quarter swings that player's hand of the quarter out and back. When red's right
// hand touches blue's left hand red scores; when blue's right hand touches red's left
// hand blue scores. The first side to 20 points wins.
#include "engine/event.h"
#include "engine/singleton.h"

namespace games {

// The first manager of a scene stays; a later copy destroys its own object.
class HandSlap_GameManager : public engine::SceneSingleton<HandSlap_GameManager> {
  public:
    static constexpr int kWinScore = 20;  // fixed, not scene data

    engine::Event<> OnBotDown;  // red's right hand has started a slap
    engine::Event<> OnBotUp;    // the bot's slaps start
    engine::Event<> OnEndGame;
    int RedScores = 0;
    int BlueScores = 0;
    bool IsEndGame = false;

    void StartGame();
    // A point for red (true) or blue; nothing once the match has ended.
    void SetScore(bool isRedGetScore);

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
