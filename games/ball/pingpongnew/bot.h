#pragma once
// The arc table tennis bot, added to the blue pad when a match against the bot starts.
// It does not watch the ball frame by frame: when red hits, it works out where it will
// meet the ball, picks a point of red's half to aim at (or, by chance, one beside the
// table), sets the pad velocity that sends the ball there, and plays a three-step move
// of the pad. The level sets only the chances of the four aims.
#include <map>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/tween.h"
#include "framework/game_config.h"

namespace games {

class PingpongNew_Ball;
class PingpongNew_Pad;

class PingpongNew_Bot : public engine::Component {
  public:
    float PadStartPositionY = 6.88f;  // the bot's home, at x 0
    // Out of ten: far corner, near corner, middle; the rest lands beside the table.
    std::map<framework::BotLevel, std::vector<int>> PositionConfig{
        {framework::BotLevel::Easy, {0, 0, 6}},
        {framework::BotLevel::Normal, {1, 1, 5}},
        {framework::BotLevel::Hard, {2, 2, 4}}};
    std::vector<int> PushPositionConfig;  // the match's level's
    PingpongNew_Ball* Ball = nullptr;
    float FlyUpTime = 0, TableHalfHeight = 0, TableHalfWidth = 0;
    PingpongNew_Pad* Pad = nullptr;
    // The move under way: a whole plan, the serve or the way home. A new one stops it.
    engine::Tween CurrentMoveTween;
    engine::Vector2 BallTargetPos;    // where the pad meets the ball
    float BallFlyTimeToTarget = 0;    // seconds from red's hit to the meeting
    engine::Vector2 HitPosOnRedSide;  // where the return is to land
    engine::Vector2 PadPosStep_1;     // where the pad waits before the swing
    float PadMoveTimeStep_1 = 0, PadMoveTimeStep_2 = 0;

    static constexpr float kSwingSeconds = 0.2f;
    static constexpr float kHomeAfterPlanSeconds = 0.25f;
    static constexpr float kHomeAfterHitSeconds = 0.5f;
    static constexpr float kServeY = 4.5f, kServeSeconds = 0.5f;

    void SetBall(PingpongNew_Ball* ball);
    void OnNewTurn(framework::SideEnum server);
    void OnCollision(framework::SideEnum hitter);

    void CalculateBallTargetPos();
    void CalculatePosOnOpponentSide();
    engine::Vector2 CalculatePos_FarCorner();
    engine::Vector2 CalculatePos_NearCorner();
    engine::Vector2 CalculatePos_Middle();
    engine::Vector2 CalculateForMissing();
    void CalculatePadTarget();
    engine::Vector2 GetPadVelocityBeforeCollision();

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
