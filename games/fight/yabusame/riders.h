#pragma once
// Yabusame's riders: each gallops from its start to the far end of its track and back, a
// random 1.5 to 3.5 seconds each way, standing half a second at each end and turning in
// half a second (its button closed while it turns). Every frame it tells the other rider
// where it is and turns its archer toward the other's last report. A shot lets the arrow
// on the bow fly and puts a new one there 0.2 seconds before the button is ready again.
// The blue rider is also the bot's body.
#include <map>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "framework/game_config.h"

namespace games {

class Yabusame_RedArrow;

class Yabusame_Red : public engine::Component {
  public:
    engine::Vector2 EndPos;    // the far end of the track (world units)
    engine::Vector2 StartPos;  // the near end: where it stands when it starts
    engine::Tween MoveTween, RotateTween;
    engine::Transform* Player = nullptr;  // the archer, turned to aim; the bow sits on it
    bool IsBack = false;                  // riding from EndPos back to StartPos
    framework::SideEnum Side = framework::SideEnum::Red;
    engine::Vector2 OpponentPos;          // the other rider's last report
    engine::Transform* Target = nullptr;  // its own aim point, reported to the other
    float Angle = 0;                      // degrees
    engine::Vector2 Direction;            // the aim line
    engine::Prefab RedArrow;
    engine::Transform* Bow = nullptr;  // where the waiting arrow sits
    bool IsStartGame = false, IsGameOver = false;
    engine::AudioClip* ShootSound = nullptr;
    engine::AudioSource* FootStepSound = nullptr;  // hoof beats, looping while galloping

    virtual void AddEventAttack();
    virtual void RemoveEventAttack();
    // The route, back and forth until the match ends.
    virtual engine::Routine Move();
    virtual void SetDirection();
    // `side` shoots: the waiting arrow gets its flight angle, then a reload.
    virtual void SetAttack(float delayTime, framework::SideEnum side);
    // An arrow from the pool onto the bow.
    virtual void SpawnArrow();
    void CalculateAngle();
    void OnStartGame(bool isStartGame);
    void OnCheckOpponentPos(framework::SideEnum side, engine::Vector2 pos);
    void OnGameOver(bool isGameOver);
    void OnExitGame();
    // The arrow waiting on the bow, or null.
    Yabusame_RedArrow* WaitingArrow() const;

    void Start() override;
    void Update() override;

  protected:
    // The rider starts (true) and ends (false) a turn at an end of its track.
    virtual void SetTurning(bool) {}
    void Shoot(float delayTime, float arrowAngle);
    void PutArrowOnBow(const engine::Prefab& arrow, float localTurn);
    void StopRiding();

  private:
    // One way along the track: the gallop to `to`, the stand, the turn to `turnTo`.
    engine::Routine Leg(engine::Vector2 to, float turnTo, bool back);
    engine::Routine Reload(float delay);
    engine::Subscriptions subs_;
    engine::Subscription attack_;
};

class Yabusame_Blue : public Yabusame_Red {
  public:
    engine::Prefab BlueArrow;
    // An arrow waits on the bow and the bot has not shot it.
    bool IsCheckRay = true;
    // The bot's aim window per level: the ray's angle from straight up, both ends included.
    std::map<framework::BotLevel, engine::Vector2> LevelDict{
        {framework::BotLevel::Easy, {75, 105}},
        {framework::BotLevel::Normal, {85, 95}},
        {framework::BotLevel::Hard, {88, 92}}};
    bool IsBotRotate = false;  // turning at an end of the track
    // The layers the bot's ray sees (the scene's obstacles); it shoots only when the ray
    // meets nothing there.
    int RayLayerMask = -1;

    Yabusame_Blue() { Side = framework::SideEnum::Blue; }

    void SetDirection() override;
    void SetAttack(float delayTime, framework::SideEnum side) override;
    void SpawnArrow() override;
    // The bot's step, every frame after aiming, against the bot only.
    void Bot();

    void Update() override;

  protected:
    void SetTurning(bool turning) override { IsBotRotate = turning; }
};

}  // namespace games
