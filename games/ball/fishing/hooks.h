#pragma once
// The hooks: each swings like a pendulum at its edge of the screen; a finger anywhere on
// its player's half shoots it out along the way it points, it turns back at its depth or
// as soon as it takes a fish, and coming home hands the fish in. A rope is drawn to it
// while it is out; each collected fish shows a floating score. Against the bot the blue
// hook shoots on a timer.
#include <map>
#include <string>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

class Fishing_RopeRenderder : public engine::Component {
  public:
    engine::LineRenderer* LineRenderer = nullptr;  // its line drawer
    engine::Transform* startPos = nullptr;         // the rope's fixed end
    float lineWithd = 0.05f;

    // Draws the rope from its start to `end`, or hides it.
    void RenderLine(engine::Vector3 end, bool enabled);

    void Awake() override;
};

class Fishing_ShootFish : public engine::Component {
  public:
    bool IsRedSide = true;
    engine::Transform* HookTransform = nullptr;  // the catching point
    engine::Collider2D* Collider = nullptr;      // on while out and empty
    engine::Rect Player1Zone, Player2Zone;       // the top and bottom halves, in pixels
    int CurrentFishID = 0;
    bool MoveDown = false;  // running out (true) or coming back
    float MoveSpeed = 5, InitialMoveSpeed = 5;
    float LengthRope = 1.6f;  // the y where it turns back
    float IntialY = 0;        // its y at home
    Fishing_RopeRenderder* ropeRenderder = nullptr;
    float MinRot = -25, MaxRot = 25;
    float RotateSpeed = 50;  // degrees a second
    float RotateAngle = 0;
    bool RotateRight = false;
    bool CanRotate = false;  // at home and swinging
    engine::AudioClip* SoundShoot = nullptr;
    float TimeToShoot = 4;             // the bot's countdown to its next shot
    engine::Canvas* Canvas = nullptr;  // where the score popups go
    engine::Prefab AddScore;           // the popup's template (a text)
    bool IsNewGame = false, IsEndGame = false;

    std::map<framework::BotLevel, float> BotShotInterval{{framework::BotLevel::Easy, 1.2f},
                                                         {framework::BotLevel::Normal, 0.9f},
                                                         {framework::BotLevel::Hard, 0.6f}};

    // A shot, only from home.
    void CanShoot();
    void MoveRope();

    void Start() override;
    void Awake() override;
    void Update() override;

  private:
    // One frame after its start, so the spawner's subscription is in place.
    engine::Routine Announce();
    void Swing();
    void ShotTrigger();
    bool BotPlays() const { return !IsRedSide && !framework::GameConfig::IsPVPMode(); }
    bool Home() const;
    void OnHookHitFish(bool isRed, int id, engine::Transform* hook);
    void OnStartGame(bool on) { IsNewGame = on; }
    void OnEndGame(bool);
    void OnShowScore(engine::Transform* fish, std::string text, bool isRed);
    engine::Subscriptions subs_;
    engine::Vector3 home_;  // where it hangs at home (local)
};

}  // namespace games
