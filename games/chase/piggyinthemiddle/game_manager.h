#pragma once
// The keep-away match: two roles, the red ghost chasing the ball while the blue passers
// pass it, then the other way round; the passing side earns a point a second; each role
// ends when its ghost touches the ball, and after the second the higher total wins.
// The manager holds both totals and the game's own events, which tie the ball, the
// passers, their buttons, the ghosts and the bot together.
#include <string>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/singleton.h"

namespace games {

// The first manager of a scene stays; a later copy destroys its own object.
class PiggyInTheMiddle_GameManager : public engine::SceneSingleton<PiggyInTheMiddle_GameManager> {
  public:
    // The four ways a pass can go.
    enum class PiggyInTheMiddle_StateEnum {
        RightDirection = 0,
        TopDirection = 1,
        LeftDirection = 2,
        DownDirection = 3
    };

    int RedScores = 0, BlueScores = 0;

    // The role flag is true while the red ghost chases.
    engine::Event<bool> OnSetRole;                             // a role begins
    engine::Event<> SetBall;                                   // the ball appears for the role
    engine::Event<PiggyInTheMiddle_StateEnum> OnSetDirection;  // a pass button was tapped
    engine::Event<engine::Vector2> OnSetBallDirection;         // a pass leaves, with its vector
    engine::Event<std::string> OnGetBall;                      // a passer (by name) took the ball
    engine::Event<> OnSetSprite;                               // a pass left: buttons look normal
    engine::Event<engine::Vector2> SetTargetPosition;  // against the bot: where a red pass goes
    engine::Event<> SetTargetBall;                     // against the bot: a passer took the ball
    engine::Event<bool> OnEndTurn;                     // a role ended
    engine::Event<> OnEndGame;                         // the match ended

    // Play starts: the score line from 0 and 0, the first role, the ball.
    void StartGame();
    void SetScore(bool isRedGetScore);
    void SetBallDirection(engine::Vector2 direction);
    // The game's own end, then the one result (a draw on equal totals).
    void EndGame();

    void Start() override;

  private:
    bool decided_ = false;
    engine::Subscriptions subs_;
};

using PiggyInTheMiddle_StateEnum = PiggyInTheMiddle_GameManager::PiggyInTheMiddle_StateEnum;

}  // namespace games
