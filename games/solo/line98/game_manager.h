#pragma once
// The colour-lines game's manager: the score of the game being played, the size of the
// undo history, and the game's own events between the board, the touch, the score text and
// the two booster buttons.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/singleton.h"

namespace games {

// The first manager of a scene is the instance; a later copy destroys its own object.
class Line98_GameManager : public engine::SceneSingleton<Line98_GameManager> {
  public:
    engine::Event<> OnStartGame;
    engine::Event<engine::Vector2> OnTouchPos;  // board units
    engine::Event<int> OnSetScore;
    engine::Event<> OnUndo;
    engine::Event<> OnBomb;

    int StateHistoryCount = 0;
    int Score = 0;
    // From the start of play until the board is full: the boosters work only meanwhile,
    // and the game ends once.
    bool IsPlaying = false;

    void Start() override;
    // One point more.
    void SetScore();
    // Heard on the hub's OnNewGame.
    void StartGame();
    void OnStartCountdown();
    // The board is full: the game's one result.
    void Lose();

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
