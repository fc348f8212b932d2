#pragma once
// The keep-away actors: each side's four passers, who stand still and pass the ball the
// way their side's pass buttons ask; the four pass buttons of each side; the two ghosts,
// each steered by its side's floating joystick in the role in which it chases. Against
// the bot, the blue passers pass on their own a moment after the ball (or anything)
// reaches them, and the blue ghost runs after the ball.
#include <map>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "framework/game_config.h"
#include "games/chase/joysticks/joysticks.h"
#include "games/chase/piggyinthemiddle/game_manager.h"

namespace games {

class PiggyInTheMiddle_Ball;
class PiggyInTheMiddle_RedGhost;

// ---- the joysticks ----

// Steers the red ghost in the first role from the red half.
class PiggyInTheMiddle_RedJoystick : public PiggyInTheMiddle_Joystick {
  public:
    PiggyInTheMiddle_RedJoystick() {
        IsRedGhostTurn = true;
        StartRegion = DragRegion = framework::TouchRegionType::Red;
        BindAt = JoystickBindTime::FirstStart;
    }
    void Start() override;

  protected:
    // The manager's role events; the end of a turn or of the match make it unusable.
    void BindRoles(bool roles);
    engine::Subscriptions roleSubs_;
};

// Steers the blue ghost in the second role from the blue half, in a two-player match
// only (bound at the countdown).
class PiggyInTheMiddle_BlueJoystick : public PiggyInTheMiddle_RedJoystick {
  public:
    PiggyInTheMiddle_BlueJoystick() {
        IsRedGhostTurn = false;
        StartRegion = DragRegion = framework::TouchRegionType::Blue;
        BindAt = JoystickBindTime::Manual;
    }
    void Start() override;

  private:
    void OnStartingCountdown();
};

// ---- the passers ----

class PiggyInTheMiddle_RedPlayer : public engine::Component {
  public:
    // The vector the ball takes (times 3) for each way; zero: this passer cannot pass so.
    engine::Vector2 LeftDirection, RightDirection, TopDirection, DownDirection;
    bool IsCanTouch = false;      // it holds the ball and may pass
    std::string GameObjectName;   // the name its button knows it by
    bool IsRedGhostTurn = false;  // the role in which it plays
    bool IsCanRunAnimation = true;
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    std::vector<engine::SpritePtr> ShotAnimationList;
    int IndexSprite = 0;
    bool CanStartCoroutine = true;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    virtual void OnSetRole(bool isRedGhostTurn);
    // A person's pass: only the passer that holds the ball answers.
    void OnSetDirection(PiggyInTheMiddle_StateEnum direction);
    // Against the bot, tells the bot's ghost where the pass goes.
    void SetTargetPosition(engine::Vector2 targetPosition);
    // The shot frames, once.
    void SetAnimation();

  protected:
    // Hears the role events and the buttons, then hides.
    void RedStart();
    void RedContact(engine::Collider2D* other);
    void OnRoleOver();
    engine::Routine ShotAnimation(float step);
    engine::Subscriptions subs_;
};

class PiggyInTheMiddle_BluePlayer : public PiggyInTheMiddle_RedPlayer {
  public:
    engine::Vector2 Direction;  // the bot's last pass vector
    PiggyInTheMiddle_RedGhost* RedGhost = nullptr;
    // Seconds between the ball's arrival and the bot's pass.
    std::map<framework::BotLevel, float> CountdownBotShot{{framework::BotLevel::Easy, 1.25f},
                                                          {framework::BotLevel::Normal, 1.0f},
                                                          {framework::BotLevel::Hard, 0.75f}};
    std::vector<engine::Vector2> DirectionList;  // Left, Right, Top, Down

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // The bot's pass after `delay`, the way the red ghost's quarter of the field picks.
    engine::Routine BotShot(float delay);

  private:
    void OnStartCountdown();
    bool bot_ = false;
};

// ---- the pass buttons ----

class PiggyInTheMiddle_RedButton : public engine::Component {
  public:
    bool IsRedGhostTurn = false;  // the role in which it is shown
    std::string GameObjectName;   // the passer it stands for
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    engine::SpritePtr GreySprite, InitSprite;
    float ButtonRadius = 0.45f;  // half the side of its square, world units
    PiggyInTheMiddle_StateEnum Direction = PiggyInTheMiddle_StateEnum::TopDirection;

    void Start() override;
    virtual void SubscribeTouch();
    virtual void UnsubscribeTouch();
    // A finger landing on its square passes that way, while the button is shown.
    void OnTouch(engine::Vector2 touchPosition);

  protected:
    void RedStart();
    engine::Subscriptions subs_, touchSubs_;
};

class PiggyInTheMiddle_BlueButton : public PiggyInTheMiddle_RedButton {
  public:
    void Start() override;
    void SubscribeTouch() override;

  private:
    void OnStartCountdown();
};

// ---- the ghosts ----

class PiggyInTheMiddle_RedGhost : public engine::Component {
  public:
    engine::Rigidbody2D* SelfRigidbody2D = nullptr;
    std::vector<engine::SpritePtr> MoveRedAnimationList;  // entry 1 is the standing look
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    PiggyInTheMiddle_Joystick* Joystick = nullptr;
    float Speed = 1.5f;  // world units a second
    bool IsCanRunAnimation = false;
    float RotatioZ = 0;  // heading, degrees, 0 up, clockwise
    bool CanStartCoroutine = true;
    int IndexRedImage = 0;
    bool IsRedGhostTurn = true;  // the role in which it chases

    void Start() override;
    void Update() override;

  protected:
    void RedStart();
    void OnSetRole(bool isRedGhostTurn);
    // Faces a direction of travel (0 = up).
    void Face(engine::Vector2 direction);
    engine::Routine RunAnimation(float step);
    engine::Subscriptions subs_;
};

class PiggyInTheMiddle_BlueGhost : public PiggyInTheMiddle_RedGhost {
  public:
    PiggyInTheMiddle_Ball* Ball = nullptr;
    engine::Vector2 TargetDirection;
    bool IsCanStartCoroutine = true;
    bool IsBotCanMove = false;
    bool IsBallTarget = true;
    engine::Vector2 TargetPosition;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void GetTargetPosition(engine::Vector2 targetPosition);
    void SetTargetBall();

  private:
    void OnStartCountdown();
    engine::Routine BotMove(float seconds);
    void BotUpdate();
};

}  // namespace games
