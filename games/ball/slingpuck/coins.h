#pragma once
// The coins: each side's one coin on its half, held, pulled back against its sling and
// let go toward the bisector of the band's two strands; it slows as it slides, scores
// when it passes into the other half and is replaced there. Against the bot, blue's coin
// is pulled to the middle of its end and shot straight down, a second after each shot.
#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "framework/game_config.h"

namespace games {

class SlingPuck_RedSling;

class SlingPuck_RedCoin : public engine::Component {
  public:
    static constexpr float kHoldDistance = 0.4f;  // a finger this near the centre takes it
    static constexpr float kShotSpeed = 20;
    static constexpr float kEdgeInset = 0.45f;  // the coin keeps this far inside the edges

    float Temp = 0.8f;  // the anchor line's height above SlingPosY, for the aim
    float Ratio = 0;
    engine::Rigidbody2D* SelfRigidbody2D = nullptr;
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    bool IsRedGetScore = true;  // the side credited when this coin crosses
    bool IsCanSpawn = true;     // its crossing has not been counted yet
    bool IsEndGame = false;
    bool IsTouching = false;  // held
    float MaxDragPosY = -0.6f, MinDragPosY = -4.4f;
    float SlingPosY = -3.2f;
    float MagnitudeRatio = 1;
    engine::Vector2 Target;  // the aim point on the anchor line
    SlingPuck_RedSling* Sling = nullptr;
    engine::AudioClip* Score = nullptr;
    engine::AudioClip* Shot = nullptr;
    engine::AudioClip* CollisionWithCoin = nullptr;
    engine::AudioClip* CollisionWithBorder = nullptr;
    std::string EnemyCoin = "BlueCoin";  // a part of the other side's coin's name
    std::vector<std::string> Border;     // the walls' names

    virtual void SetTouch();
    virtual void DestroyTouch();
    void Start() override;
    void OnEnable() override;
    virtual bool CheckSpawnCondition() const;
    virtual bool CheckShotPosCondition() const;
    void Update() override;
    virtual bool CheckSetPivotPointCondition() const;
    virtual void SetPivotPoint();

    void OnStartTouching(engine::Vector2 touchPos);
    void OnTouching(engine::Vector2 touchPos);
    void OnStopTouching();

    void OnCollisionEnter2D(engine::Collision2D& collision) override;

    // The aim from `coin` toward the anchor line at height `anchorY`, across a table
    // 10 × ratio wide: where the bisector of the angle between the two strands meets it.
    static engine::Vector2 AimPoint(engine::Vector2 coin, float anchorY, float ratio,
                                    float* magnitudeRatio = nullptr);
    engine::Vector2 Position2D() const;

  protected:
    // Steps 1 to 3 of the per-frame work: slowing, the crossing, the sling's middle.
    void Slide();
    // A coin left at rest in the opening, past its player's reach but not across, goes
    // back toward its own side.
    void LeaveTheOpening();
    virtual bool IsBlue() const { return false; }
    void OnEndGame() { IsEndGame = true; }
    void Fade();
    engine::Subscriptions subs_, touchSubs_;
    bool touchBound_ = false;
    engine::TweenHandle fade_;
};

class SlingPuck_BlueCoin : public SlingPuck_RedCoin {
  public:
    bool IsBotCanShot = false;
    std::map<framework::BotLevel, float> BotDrag{{framework::BotLevel::Easy, 2.0f},
                                                 {framework::BotLevel::Normal, 1.5f},
                                                 {framework::BotLevel::Hard, 1.0f}};
    static constexpr float kBotShotY = 4.5f;

    SlingPuck_BlueCoin() {
        IsRedGetScore = false;
        MaxDragPosY = 4.4f;
        MinDragPosY = 0.6f;
        SlingPosY = 3.2f;
        Temp = -0.8f;
        EnemyCoin = "RedCoin";
    }
    void SetTouch() override;
    void DestroyTouch() override;
    void OnEnable() override;
    bool CheckSpawnCondition() const override;
    bool CheckShotPosCondition() const override;
    void Update() override;
    bool CheckSetPivotPointCondition() const override;
    engine::Routine BotShot(float seconds);

  protected:
    bool IsBlue() const override { return true; }

  private:
    bool BotPlays() const { return !framework::GameConfig::IsPVPMode(); }
    engine::TweenHandle drag_;
};

class SlingPuck_SpawnCoin : public engine::Component {
  public:
    engine::Prefab RedCoin, BlueCoin;
    SlingPuck_RedSling* RedSling = nullptr;
    SlingPuck_RedSling* BlueSling = nullptr;
    float Ratio = 0;

    void SpawnCoin(bool isRedCoin);
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
