#pragma once
// The football match: both scores, the 45-second clock that ends it, the side walls, and
// the game's own events that tie the clock, the ball, the players and the joysticks
// together.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/singleton.h"
#include "engine/ui.h"
#include "games/common/side_walls.h"

namespace games {

// The first manager of a scene stays; a later copy destroys its own object.
class Football_GameManager : public engine::SceneSingleton<Football_GameManager> {
  public:
    int RedScores = 0, BlueScores = 0;

    engine::Event<> OnTime;      // play starts: the clock runs
    engine::Event<> OnJoyStick;  // play starts: the joysticks take touches
    engine::Event<> OnEndGame;   // the clock ran out
    engine::Event<> OnBotMove;   // play starts: the bot runs (bound only against the bot)
    engine::Event<bool> OnGoal;  // true: the ball went into the red goal
    engine::Event<engine::Vector2> OnSetBallDirection;  // a player's kick

    // Bound to the hub's OnNewGame.
    void StartGame();
    // A goal for red (true) or blue, and the score line. Nothing once the match is over.
    void SetScore(bool isRedGoal);
    // The game's own end, then the one result: the higher score, equal scores a draw.
    void EndGame();
    bool IsDecided() const { return decided_; }

    void Start() override;

  private:
    engine::Subscriptions subs_;
    bool decided_ = false;
};

// The clock: whole seconds left, shown with two digits; the match ends as soon as less
// than one second is left.
class Football_Time : public engine::Component {
  public:
    engine::Text* TimeText = nullptr;
    int TimePlay = 0;          // whole seconds shown
    float TimePlayFloat = 45;  // seconds left
    bool IsStart = false;

    void OnTime();
    void OnEndGame();

    void Start() override;
    void Update() override;

  private:
    void Show();
    engine::Subscriptions subs_;
    int shown_ = -1;
};

// The side walls stand 0.4 beyond the visible edges.
class FootBall_FitBorder : public FitBorder {
  public:
    FootBall_FitBorder() { Margin = 0.4f; }
};

}  // namespace games
