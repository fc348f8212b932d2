#pragma once
// The two mice: each runs where its floating joystick points (the bot's runs forward all
// the time and turns, frame by frame, towards the cheese, the red mouse or its wander
// point, drawn at random), eats the cheese when it comes within reach of it, is stunned
// for a second when it bumps into the vacuum robot and stands still once the match ends.
#include <vector>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "games/chase/cheesecatcher/field.h"
#include "games/chase/joysticks/joysticks.h"
#include "games/common/bot_chance.h"

namespace games {

// The red joystick: the bottom half, usable from the start of play (and after the end:
// the mice stop by themselves).
class CheeseCatcher_RedJoyStick : public CheeseCatCher_JoyStick {
  public:
    CheeseCatcher_RedJoyStick();
    void Start() override;

  private:
    engine::Subscriptions gameSubs_;
};

// The blue joystick hears the top half from its start, but is made usable only in a
// two-player match: against the bot a blue finger shows and steers nothing.
class CheeseCatcher_BlueJoyStick : public CheeseCatCher_JoyStick {
  public:
    CheeseCatcher_BlueJoyStick();
    void Start() override;
    void OnStartingCountdown();

  private:
    engine::Subscriptions countdownSubs_, gameSubs_;
};

namespace detail {

// What both mice have: running, the walking and stun animations, the robot's stun, the
// eating test and the end.
class CheeseCatcherMouse : public engine::Component {
  public:
    engine::Rigidbody2D* Rigidbody2D = nullptr;
    float SpeedMouse = 3;  // units per second
    float RotatioZ = 0;    // heading, degrees clockwise from straight up
    bool IsStun = false;
    bool IsEndGame = false;
    float EatRange = 0.8f;
    engine::AudioClip* TiggerVaccumAudio = nullptr;
    engine::GameObject* ChessePos = nullptr;  // the cheese's parent; the cheese is its first child
    std::vector<engine::SpritePtr> MoveRedAnimationList;
    bool IsCanRunAnimation = false;
    int IndexRedSpriteRenderer = 0;
    engine::SpriteRenderer* TailSpriteRenderer = nullptr;
    engine::SpritePtr Normal, Stun;  // the body as usual and while stunned
    engine::GameObject* StunEf = nullptr;
    std::vector<engine::SpritePtr> RedStunAnimationList;
    bool IsCanRunAnimationStun = false;
    int IndexRedStunSpriteRenderer = 0;
    engine::SpriteRenderer* StunSpriteRenderer = nullptr;

    static constexpr float kFrameTime = 0.1f;
    static constexpr float kStunTime = 1;

    void Start() override;
    virtual void OnEndGame(bool isEndGame);
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

    bool IsWalking() const { return walk_ && IsRoutineRunning(walk_); }

  protected:
    virtual bool IsRed() const = 0;
    virtual engine::SpriteRenderer* Body() const = 0;
    virtual bool PlaysSounds() const { return true; }
    // Runs along the joystick's direction (still while stunned).
    void SteerBy(const FixedJoystick* stick);
    void KeepWalking();
    // Within EatRange of the cheese, it eats it (once the match is under way, until it ends).
    void EatTest();
    engine::Vector2 CheesePosition(bool& present) const;
    engine::Routine MoveAnimation();
    engine::Routine StunFor(float seconds);
    engine::Routine StunAnimation();
    void EndStunLook();
    engine::Coroutine walk_;
    engine::Subscriptions subs_;
};

}  // namespace detail

class CheeseCatcher_RedMouse : public detail::CheeseCatcherMouse {
  public:
    CheeseCatcher_RedJoyStick* JoyStickRed = nullptr;
    engine::SpriteRenderer* RedMouse = nullptr;  // the body picture

    void Update() override;

  protected:
    bool IsRed() const override { return true; }
    engine::SpriteRenderer* Body() const override { return RedMouse; }
};

class CheeseCatcher_BlueMouse : public detail::CheeseCatcherMouse {
  public:
    CheeseCatcher_BlueJoyStick* JoyStickBlue = nullptr;
    engine::SpriteRenderer* BlueMouse = nullptr;  // the body picture
    engine::GameObject* RedMouse = nullptr;       // a target of the bot
    engine::GameObject* Point = nullptr;          // the bot's wander point
    // Chances in 10 of heading for the red mouse while no cheese lies on the field.
    BotWeightTable CorrectWeightDict{2, 4, 6};
    bool IsNewGame = false;
    bool IsCheeseSpawn = false;

    static constexpr int kCheeseWeight = 6;  // chances in 10 of the cheese when it lies there
    static constexpr float kTurnGain = 700;  // degrees a second per unit of the cross product

    void Start() override;
    void Update() override;
    void OnStartGame(bool isStart);
    void OnCheeseIsSpawn(bool isSpawn);

    // The target direction of one frame, for the dice `d` (0..9).
    engine::Vector2 BotTarget(int d, engine::Vector2 toCheese, engine::Vector2 toRed,
                              engine::Vector2 toPoint) const;

  protected:
    bool IsRed() const override { return false; }
    engine::SpriteRenderer* Body() const override { return BlueMouse; }
    bool PlaysSounds() const override;

  private:
    void BotUpdate();
};

// The bot's wander point: once play has started it walks to a random spot (a whole-unit
// row from -5 to 4), draws the next on arrival, and never stops.
class CheeseCatcher_Point : public detail::CheeseCatcherWanderer {
  public:
    bool IsNewGame = false;

    void OnStartGame(bool isStart) { IsNewGame = isStart; }
    void Start() override;

  protected:
    bool Moving() const override { return IsNewGame; }
    engine::Vector2 DrawWayPoint() override;
    float Facing() const override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
