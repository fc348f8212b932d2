#pragma once
// The keep-away ball and the match's clockwork: the ball rests in a passer's hands,
// flies with each pass and is caught by the chasing ghost, in flight or in the hands;
// the countdown between the two roles; the passing side's point a second; the side
// walls.
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "games/common/side_walls.h"

namespace games {

class PiggyInTheMiddle_Ball : public engine::Component {
  public:
    engine::Rigidbody2D* SelfRigidbody2D = nullptr;
    engine::Transform* SelfTransform = nullptr;
    std::vector<std::string> RedPlayer, BluePlayer;  // the passers' object names
    std::vector<engine::Vector2> BallPositionList;   // where it may appear for a role
    engine::Transform* BallTransform = nullptr;      // where it goes back after a catch
    engine::Vector2 Direction;                       // the last pass vector
    bool IsRedGhostTurn = false;
    int Role = 0;  // catches so far
    engine::AudioClip* Shot = nullptr;
    engine::AudioClip* CollisionWithGhost = nullptr;

    // A pass: the vector times 3 is the ball's velocity.
    void GetBallDirection(engine::Vector2 direction);
    // The ball shows itself at one of its places.
    void SetBall();

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    void OnSetRole(bool isRedGhostTurn);
    void OnEndTurn(bool isRedGhostTurn);
    void OnEndGame();
    void Catch(bool redGhost);
    engine::Subscriptions subs_;
};

// "3", "2", "1" between the roles, then the second role and its ball.
class PiggyInTheMiddle_Countdown : public engine::Component {
  public:
    engine::Text* CountdownText = nullptr;
    bool InitTurn = false;  // the role that has just ended

    void Start() override;

  private:
    void OnEndTurn(bool isRedGhostTurn);
    engine::Routine Countdown(float step);
    engine::Subscriptions subs_;
};

// A point a second to the passing side while a role lasts.
class PiggyInTheMiddle_Score : public engine::Component {
  public:
    bool IsRedGhostTurn = false;

    void Start() override;

  private:
    void OnSetRole(bool isRedGhostTurn);
    void OnStop();
    engine::Routine Scoring(float step);
    engine::Subscriptions subs_;
};

// The side walls just outside the view (0.5 beyond it).
class PiggyInTheMiddle_FitBorder : public FitBorder {};

}  // namespace games
