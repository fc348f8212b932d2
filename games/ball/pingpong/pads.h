#pragma once
// The two table tennis pads. Red follows the red player's finger in the bottom half;
// blue follows the blue player's finger in the top half, or is steered by the bot.
// Each measures its own speed every frame (a fast pad hits harder) and glides home
// while the ball is off the table. Positions are local canvas positions.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace games {

class PingPong_BallScripts;

// What both pads share: the canvas measures, the allowed area, the speed measurement
// and the glide home between points.
class PingPong_Pad : public engine::Component {
  public:
    float Velocity = 0;  // canvas units per second during the last frame
    engine::Vector3 PrePos;
    bool IsNewGame = false;  // play has started: steering allowed
    float BorderLeft = 0, BorderRight = 0, BorderTop = 0, BorderBot = 0;
    float Factor = 0;  // canvas units per world unit
    float WidthScreen = 0, HeightScreen = 0;
    engine::Canvas* Canvas = nullptr;
    engine::Vector2 FirstPos;  // home
    bool IsNextTurn = false;   // steering blocked between points

    static constexpr float kGlideHomeSpeed = 1000;  // canvas units per second
    static constexpr float kBlockSeconds = 0.5f;

    // Keeps the pad inside its area.
    void Border();
    void SetCanVas();
    virtual void SetBorder() = 0;
    engine::Routine NextTurn();
    // Heard on the manager's OnNextTurn: one more glide step and block.
    void OnNextTurn();

  protected:
    engine::Vector3 Pos() const;
    void SetPos(engine::Vector3 p);
    engine::Subscriptions subs_;
};

class PingPong_PlayerScripts : public PingPong_Pad {
  public:
    engine::Vector2 PadDirection;  // displacement during the last frame

    void Start() override;
    void Update() override;

    // A finger of the red half, in world units: the pad sits half a world unit ahead of it.
    void MoveRed(engine::Vector2 touch);
    void CheckVelocity();
    void SetBorder() override;

  private:
    engine::Routine SetUp();
    void OnStartGame(bool start);
};

class PingPong_BotScripts : public PingPong_Pad {
  public:
    PingPong_BallScripts* BallScripts = nullptr;
    float Speed = 900;  // the bot's base speed, canvas units per second
    float MoveSpeed = 0;
    engine::Vector3 TargetPos;
    float PosY = 760;  // the bot's depth while chasing

    static constexpr float kServeWaitY = 760;
    static constexpr float kLineUpOffset = 20;

    void Start() override;
    void Update() override;

    // A finger of the blue half, in world units: the pad sits under it.
    void MoveBlue(engine::Vector2 touch);
    // The bot's step towards the ball (or its waiting place while red serves).
    void OnMoveToBall(PingPong_BallScripts* ball);
    void CheckPosY(PingPong_BallScripts* ball);
    void CheckVelocity();
    void SetBorder() override;
    // The bot's speed factor at a level: 1, 1.25, 1.5.
    static float LevelSpeedFactor(int botLevel);
    bool IsBotPlaying() const { return botMatch_; }

  private:
    engine::Routine SetUp();
    void OnStartGame(bool start);
    void OnSetBall(PingPong_BallScripts* ball);
    bool botMatch_ = false;
    engine::Subscriptions touchSubs_;  // the blue player's finger, in a two-player match
};

}  // namespace games
