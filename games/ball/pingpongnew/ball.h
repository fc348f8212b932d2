#pragma once
// The arc table tennis ball and its landing mark. A pad's hit throws the ball on an arc
// of a fixed time: it rises (grows to 1.5 times its size) for FlyUpTime and falls back
// for as long, and where it then lies decides: over the receiver's half of the table it
// bounces and may be returned, anywhere else the receiver has the point. Positions are
// world units with the table's centre at the origin, y toward blue; the table is
// |x| <= TableHalfWidth, |y| < TableHalfHeight, red's half below the middle.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "framework/game_config.h"
#include "framework/scene_utils.h"

namespace games {

class PingpongNew_Pad;

class PingpongNew_Ball : public engine::Component {
  public:
    engine::Vector2 InitPos_Red, InitPos_Blue;  // the serving places
    float CollisionDistance = 0.9f;             // between the centres of ball and pad
    float SqrCollisionDistance = 0;
    float TableHalfWidth = 3, TableHalfHeight = 5.5f;
    framework::ProjectileTail* Tail = nullptr;
    PingpongNew_Pad* RedPad = nullptr;
    PingpongNew_Pad* BluePad = nullptr;
    framework::SideEnum CurrentTurn = framework::SideEnum::Red;  // due to hit next
    PingpongNew_Pad* CurrentPad = nullptr;
    bool CanGetHit = true;                           // the pad due to hit may hit now
    engine::Event<framework::SideEnum> OnCollision;  // the side that hit
    float FlyUpTime = 0.5f;
    engine::Vector3 FlyVelocity;
    float MinVelocity = 0, MaxVelocity = 0, MinVelocityY = 0;
    engine::AudioClip* HidPadSound = nullptr;
    engine::AudioClip* HitTableSound = nullptr;
    engine::Prefab EffectObject;              // the landing mark
    engine::Tween CurrentScaleTween;          // the arc of the last hit
    float CameraWidth = 0, CameraHeight = 0;  // half measures of the view

    static constexpr float kTopScale = 1.5f, kBounceScale = 1.25f;

    void Start() override;
    void Update() override;

    void OnSetRedPad(PingpongNew_Pad* pad);
    void OnSetBluePad(PingpongNew_Pad* pad);
    void OnNewGame();
    void OnNewTurn(framework::SideEnum server);
    // The speeds that land the ball 1.2 and 1.6 table half-lengths away, and the least
    // speed along the length.
    void SetLimitVelocity();
    // The ball's velocity after the pad due to hit met it with `padVelocity`.
    void GetCollision(engine::Vector2 padVelocity);
    void ScaleBallWhenHitPad();
    void Fly();
    void CheckLoseWhenBallGoOutScreen();
    // The ball lies over that side's half of the table.
    bool IsHitTableSide(framework::SideEnum side) const;

    float GetFlyUpTime() const { return FlyUpTime; }
    float GetTableHalfWidth() const { return TableHalfWidth; }
    float GetTableHalfHeight() const { return TableHalfHeight; }
    float GetCollisionDistance() const { return CollisionDistance; }
    engine::Vector2 Position() const;

  private:
    void Land();
    PingpongNew_Pad* PadOf(framework::SideEnum side) const;
    engine::Subscriptions subs_;
};

// The mark where the ball landed: it fades out over FadeTime and goes back to its pool.
class PingpongNew_Effect : public engine::Component {
  public:
    std::vector<engine::SpriteRenderer*> EffectList;
    float FadeTime = 0.5f;
    float Timer = 0;

    void OnEnable() override;

  private:
    engine::Routine Fade();
};

}  // namespace games
