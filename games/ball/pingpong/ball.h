#pragma once
// The table tennis ball and its trail. Everything lives on one canvas: positions are
// local canvas positions (canvas units, origin at the table's centre, y towards blue).
// The ball's height is only shown: after each hit the visible ball grows and shrinks
// twice while its shadow does the opposite, and the end of the first rise and fall is
// its bounce on the table.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace games {

class PingPong_PlayerScripts;
class PingPong_BotScripts;

class PingPong_BallScripts : public engine::Component {
  public:
    engine::Transform* BallTransform = nullptr;    // the visible ball, scaled to show height
    engine::Transform* ShadowTransform = nullptr;  // its shadow
    bool IsBallMove = false;
    bool IsRedTurn = false;    // the side allowed to hit next is red
    bool IsStartGame = false;  // a serve is pending: the server may hit without a bounce
    float CheckDistancePlayer = 0, CheckDistanceBot = 0;  // last squared distances
    bool IsMoveFollowBall = false;                        // the bot chases the ball
    float SpeedBall = 0;                                  // canvas units per second
    std::vector<engine::GameObject*> EffectList;          // bounce effects
    float LevelFactor = 0;                                // 1.0, 1.25, 1.5 by bot level
    engine::Vector3 FirstPosInRedSide;
    engine::Vector3 FirstPosInBlueSide;
    bool IsBallInRedSide = false;  // the serving side is red
    PingPong_PlayerScripts* PlayerScripts = nullptr;
    PingPong_BotScripts* BotScripts = nullptr;
    engine::Vector3 BallDirection;  // unit direction of flight, z 0
    float squareRoot_119 = 0;       // the squared hit radius
    // Speed in canvas heights per second: screens narrower than 3:4, and the others.
    float SpeedFactor_1 = 0.5f, SpeedFactor_2 = 0.42f;
    float SpeedFactor = 0;
    engine::Vector2 VectorToBall;     // ball minus pad at the last hit, world units
    engine::Vector2 TargetDirection;  // red's unit movement at red's last hit
    float HeightScreen = 0, WidthScreen = 0;
    engine::Canvas* Canvas = nullptr;
    float WidthTable = 0;
    float Ratio = 0;  // screen width / height
    bool IsBallGoOut = false;
    bool IsRedWin = false;  // the current point goes to red
    int CountRound = 0;
    float TimeToScale = 0.44f;  // one step of the height animation at level factor 1
    bool IsTouchTable = false;  // bounced since the last hit
    engine::Tween ShadowTween, BallTween;
    engine::Vector3 ScaleUp{1.45f, 1.45f, 0};
    engine::Vector3 ScaleDown{0.6f, 0.6f, 0};
    bool IsActiveTail = false;
    bool IsGameOver = false;
    engine::AudioClip* CollisionWithTableSound = nullptr;
    engine::AudioClip* CollisionWithPadSound = nullptr;

    static constexpr float kFastPadVelocity = 1900;
    static constexpr float kFastHitFactor = 1.15f;

    void Start() override;
    void Update() override;

    void CalulateScreen();
    void CalculateSquareValue();
    void RandomSide();
    void SetPositionForEachSide();
    void SetPositionAtStartingRound();
    void OnCollider(PingPong_PlayerScripts* player, PingPong_BotScripts* bot);
    float CheckVelocity(float padVelocity) const;
    void BallMove();
    void AddDirection(engine::Transform* pad);
    void ScaleBall();
    void CheckBallInTable();
    void EndRound();
    void PlayAgain();
    void SetRedTurn();
    void SetBlueTurn();
    void BotHitBallFirst();
    engine::Routine SpawnEffect(engine::GameObject* effect);

    // The ball lies over the table (strictly inside its edges).
    bool IsOnTable(engine::Vector3 p) const;
    // The level factor of a bot level.
    static float LevelFactorOf(int botLevel);

  private:
    engine::Routine SetUp();
    void OnStartGame(bool start);
    void OnGameOver(bool over);
    void OnSetPlayer(PingPong_PlayerScripts* player);
    void OnSetBot(PingPong_BotScripts* bot);
    void Land();
    engine::Subscriptions subs_;
};

// Three points trailing the visible ball, one world unit apart, while the ball flies.
class PingPong_BallTailScripts : public engine::Component {
  public:
    engine::LineRenderer* Lr = nullptr;
    engine::Transform* BallTransform = nullptr;  // the visible ball
    PingPong_BallScripts* BallScripts = nullptr;

    void Start() override;
    void Update() override;

  private:
    void OnSetBall(PingPong_BallScripts* ball);
    engine::Subscriptions subs_;
};

}  // namespace games
