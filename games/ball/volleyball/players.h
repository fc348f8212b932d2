#pragma once
// The volleyball players. A player strikes the ball when its side presses the hit button
// while the ball is within its reach and it is the ball's target (or, just struck, still
// within its reach). A stroke chooses where the ball goes next: a setter may pass to its
// own back player; otherwise the ball goes across to an opposing player, who runs to
// meet it while some of its teammates shift.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "framework/game_config.h"
#include "games/ball/volleyball/rules.h"

namespace games {

class Volleyball_GameController;
class Volleyball_SpawnBall;

class Volleyball_Volleyballer : public engine::Component {
  public:
    framework::SideEnum SideEnum = framework::SideEnum::Red;
    games::VolleyballerState VolleyballerState = games::VolleyballerState::DapBong;
    engine::SpriteRenderer* SpriteRenderer = nullptr;
    engine::SpritePtr RedSprite, BlueSprite;
    engine::SpritePtr RedHitSprite, BlueHitSprite;
    engine::GameObject* AreaHit = nullptr;         // its place is the centre of reach
    engine::GameObject* AreaHitNewBall = nullptr;  // the serve marker
    float RVolleyballer = 0.9f;                    // reach radius, world units
    engine::AudioClip* HitSound = nullptr;
    Volleyball_GameController* Controller = nullptr;
    Volleyball_SpawnBall* Spawner = nullptr;
    bool IsTargetBall = false;
    bool IsCanHitBall = false;
    bool IsCanHitNewBall = false;
    float Ratio = 0;  // screen width / height
    engine::Vector2 RandomPosRed, RandomPosBlue;
    std::vector<engine::SpritePtr> MoveRedAnimationList, MoveBlueAnimationList;
    bool IsRunAnimRed = false, IsRunAnimBlue = false;
    int IndexRedSpriteRenderer = 0, IndexBlueSpriteRenderer = 0;

    static constexpr float kRunSeconds = 0.75f, kRunFrameSeconds = 0.1f, kHitLookSeconds = 0.1f;

    void SetData(framework::SideEnum side, Volleyball_SpawnBall* spawner,
                 Volleyball_GameController* controller, games::VolleyballerState role);
    void Start() override;
    void Update() override { CheckBall(); }
    void CheckBall();

    void OnHitBall(framework::SideEnum side);
    void OnHitBallForBot();
    void OnSetActiveAreaBall();
    void OnSetIsTargetBall();
    void StateRedHitBall();
    void StateBlueHitBall();
    // A spot for `player` in zone `index` of its side.
    engine::Vector2 RedRandomMove(int index, Volleyball_Volleyballer* player);
    engine::Vector2 BlueRandomMove(int index, Volleyball_Volleyballer* player);
    void RedTeamRanMove(int target);
    void BlueTeamRanMove(int target);
    void MoveToPositionBall(Volleyball_Volleyballer* mover, engine::Vector2 spot);
    void MoveAnimationRed(Volleyball_Volleyballer* mover);
    void MoveAnimationBlue(Volleyball_Volleyballer* mover);
    engine::Routine ChangeSpriteHitBall();
    engine::Routine RedMoveAnimation(float seconds, Volleyball_Volleyballer* mover);
    engine::Routine BlueMoveAnimation(float seconds, Volleyball_Volleyballer* mover);
    engine::Routine StopMoveAnimationRed(float seconds);
    engine::Routine StopMoveAnimationBlue(float seconds);

    engine::Vector2 Position() const;
    bool IsRed() const { return SideEnum == framework::SideEnum::Red; }

  private:
    // A stroke of this player's side (steps shared by both sides).
    void Stroke(bool red);
    void Serve(bool withSound);
    void ShowArea(bool shown);
    engine::Subscriptions subs_;
};

}  // namespace games
