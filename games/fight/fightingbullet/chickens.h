#pragma once
// FightingBullet's chickens: user-interface images that walk their lane two canvas
// units a frame by their move state, carry the power and damage the lanes and the corn
// bars use, show a push effect while they push, grow when they eat corn, and leave at the
// far end (taking corn off the other side) or back at their own start (doing nothing).
// They come from the pool by template, one template per kind and side; a chicken handed
// out again starts as its template made it.
#include <vector>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "framework/game_config.h"
#include "games/fight/fightingbullet/game_manager.h"

namespace games {

class FightingBullet_Chicken : public engine::Component {
  public:
    int Power = 10;
    framework::SideEnum Side = framework::SideEnum::Red;  // None: a neutral chicken
    int Dame = 1;
    games::ChickenEnum ChickenEnum = games::ChickenEnum::Small;
    games::ChickenMoveEnum ChickenMoveEnum = games::ChickenMoveEnum::DontMove;
    engine::Transform* RedDestination = nullptr;
    engine::Transform* InitRedPos = nullptr;
    engine::Transform* BlueDestination = nullptr;
    engine::Transform* InitBluePos = nullptr;
    engine::SpritePtr ImageChickenIcon;  // shown for this template in the queue
    float Speed = 0;                     // this frame's step, canvas units
    engine::Image* ImageChicken = nullptr;
    engine::SpritePtr ImageChikenNormal;  // a Small chicken's upgrade
    engine::SpritePtr ImageChikenBig;     // a Normal chicken's upgrade
    engine::GameObject* PushFx = nullptr;
    std::vector<engine::SpritePtr> PushAnimationList;
    int Index = 0;
    engine::Image* FxPush_1 = nullptr;
    engine::Image* FxPush_2 = nullptr;
    engine::AudioClip* PlaceChickenSound = nullptr;

    static constexpr float kStep = 2;           // canvas units a frame
    static constexpr float kLeaveReach = 0.2f;  // world units from an end

    void OnChickenMove(games::ChickenMoveEnum chickenMove, FightingBullet_Chicken* chicken);
    void OnUpgadeChicken(FightingBullet_Chicken* chicken);
    void OnEndGame();
    void TurnPushFxChicken(FightingBullet_Chicken* chicken, bool isCanRunAnimation);
    void SetRedDestination(engine::Transform* destination, engine::Transform* initRedPos);
    void SetBlueDestination(engine::Transform* destination, engine::Transform* initBluePos);
    void SetWhiteData(engine::Transform* destination, engine::Transform* initRedPos);
    bool IsPushing() const { return push_ && IsRoutineRunning(push_); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    void Move();
    // Both ends of a side's chicken; true when it left.
    bool CheckEnds();
    void Leave(bool farEnd);
    engine::Routine PushAnimation(bool isCanRunAnimation, float seconds);
    // What the template made, put back whenever the pool hands the chicken out.
    int initPower_ = 0, initDame_ = 0;
    engine::SpritePtr initSprite_;
    engine::Vector2 initSize_;
    engine::Coroutine push_;
    engine::Subscriptions subs_;
};

}  // namespace games
