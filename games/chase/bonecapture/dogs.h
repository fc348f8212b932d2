#pragma once
// The two dogs of bone capture and their floating joysticks. Each dog picks up the loose
// bone, steals it from the other by running close, scores a point a second while it
// carries it, and reacts to the hazards: the robot stuns it for 2 seconds, water slows it
// for 2 seconds (leaving footprints). The red dog (a pug) is always a player's; the blue
// one (a mug) is the second player's or walks the navigation mesh as the bot (bot.cpp).
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/nav.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "framework/game_config.h"
#include "games/chase/joysticks/joysticks.h"

namespace games {

class BoneCapture_GameManager;

// Red's joystick on the bottom half: usable once the manager says play has started.
class BoneCapture_RedJoyStick : public BoneCapture_JoyStick {
  public:
    BoneCapture_RedJoyStick() { StartRegion = DragRegion = framework::TouchRegionType::Red; }
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

// Blue's on the top half: it hears the half from its start, but only a two-player match
// makes it usable (its countdown binds the manager's start); against the bot a landing
// finger shows nothing.
class BoneCapture_BlueJoyStick : public BoneCapture_JoyStick {
  public:
    BoneCapture_BlueJoyStick() { StartRegion = DragRegion = framework::TouchRegionType::Blue; }
    void Start() override;
    void OnStartingCountdown();

  private:
    engine::Subscriptions subs_;
    bool joined_ = false;
};

// What the two dogs share; the pug and the mug name their side's fields.
class BoneCapture_Dog : public engine::Component {
  public:
    BoneCapture_JoyStick* DogJoyStick = nullptr;   // read: NormalizeJoyStickDragVector
    engine::Rigidbody2D* SelfRigidbody = nullptr;  // moved by its velocity
    float Speed = 2;                               // units per second; 1.5 while slowed
    float RotatioZ = 0;                            // facing, degrees
    float TimeCountDownRobBone = 0;                // since the last steal attempt
    float TimeSetScore = 1;                        // to the next point while carrying
    bool IsStunned = false;
    float TimeStunned = 2;
    bool IsSlowed = false;
    float TimeSlow = 2;
    bool IsHaveBondeFist = false;  // the bone has been picked up once
    bool IsCheckBone = true;       // still looking for the loose bone
    engine::Transform* Bone = nullptr;
    bool IsHaveBone = false;
    engine::Transform* OtherDog = nullptr;
    std::vector<engine::SpritePtr> MoveAnimationList;  // running frames
    bool IsCanRunAnimation = false;
    int AnimationIndex = 0;  // the next running frame
    engine::SpriteRenderer* BodySpriteRenderer = nullptr;
    std::vector<engine::GameObject*> StunFxList;  // four pictures shown in turn
    engine::Prefab FootPrintFrefab;
    float TimeCountDownSpawnFootPrints = 0;
    engine::Transform* BodyTranform = nullptr;          // where footprints are laid from
    engine::AudioClip* TiengBatDuocDoiThu = nullptr;    // a steal that worked
    engine::AudioClip* TiengBiDoiThuBat = nullptr;      // robbed
    engine::AudioClip* TiengChayVaoVungNuoc = nullptr;  // into the water
    engine::AudioClip* TiengChay = nullptr;             // running
    float TimePlaySound = 0;

    explicit BoneCapture_Dog(framework::SideEnum side) : side_(side) {}
    framework::SideEnum Side() const { return side_; }

    void Start() override;
    void Update() override;

    // The manager's events about this dog (each sets its field).
    void OnStunned(bool value) { IsStunned = value; }
    void OnSlowed(bool value);
    void OnHaveBone(bool value) { IsHaveBone = value; }
    void OnCheckBone(bool value) { IsCheckBone = value; }
    void OnHaveBoneFist(bool value) { IsHaveBondeFist = value; }
    void OnRobBoneSound(bool value);
    virtual void OnManagerNewGame(bool isNewGame) = 0;

    // The running frames every `period` seconds while IsCanRunAnimation holds (one at a
    // time per dog).
    engine::Routine MoveAnimation(float period);
    // Takes the bone if the other dog has it: both carry it for 0.3 s, then the other
    // loses it and is stunned.
    engine::Routine RobBone();
    // The four stun pictures in turn, 0.3 s each, round again while the stun lasts.
    engine::Routine StunAnimation();

  protected:
    // Whether the per-frame steps run now.
    virtual bool Running() const = 0;
    // Steps 1 and 2 done another way (the bot's); false when the joystick steers.
    virtual bool BotStep() { return false; }
    virtual bool PlaysSounds() const { return true; }
    virtual float& StunClock() { return TimeStunned; }
    virtual void OnStunEnded(engine::Vector2 /*stick*/) {}
    virtual void SlowStep();
    void StartRunning(float period);
    void Play(engine::AudioClip* clip);
    engine::Vector2 Stick() const;

    BoneCapture_GameManager* gm_ = nullptr;
    engine::Subscriptions subs_;

  private:
    void MoveStep();
    void FaceStep();
    void PickUpStep();
    void StealStep();
    void FootPrintStep();
    void ScoreStep();
    // The manager's events of this side and of the other.
    engine::Event<bool>* Carry(bool mine) const;
    engine::Event<bool>* Check(bool mine) const;
    engine::Event<bool>* Stun(bool mine) const;
    engine::Event<bool>* Robbed(bool mine) const;
    framework::SideEnum side_;
    engine::Coroutine running_;
};

class BoneCapture_Pug : public BoneCapture_Dog {
  public:
    BoneCapture_JoyStick*& JoyStickRed = DogJoyStick;
    engine::Transform*& BlueDog = OtherDog;
    std::vector<engine::SpritePtr>& MoveRedAnimationList = MoveAnimationList;
    int& IndexRedSpriteRenderer = AnimationIndex;

    BoneCapture_Pug() : BoneCapture_Dog(framework::SideEnum::Red) {}
    // Stops for good when the match ends.
    void OnManagerNewGame(bool isNewGame) override;

  protected:
    // From the scene's start: the joystick does nothing before play, and its steal timer
    // is long past 2.5 s when play starts.
    bool Running() const override { return !stopped_; }

  private:
    bool stopped_ = false;
};

class BoneCapture_Mug : public BoneCapture_Dog {
  public:
    BoneCapture_JoyStick*& JoyStickBlue = DogJoyStick;
    engine::Transform*& RedDog = OtherDog;
    std::vector<engine::SpritePtr>& MoveBlueAnimationList = MoveAnimationList;
    int& IndexBlueSpriteRenderer = AnimationIndex;
    engine::Collider2D* SelfCollider = nullptr;  // a trigger against the bot
    engine::NavMeshAgent* Agent = nullptr;       // the bot's legs
    float SpeedInit = 2;                         // the normal speed
    bool IsNewGame = false;
    float TimeStunnedPvp = 2;  // a player's stun clock (TimeStunned is the bot's)
    engine::Transform* PointTransform = nullptr;  // the bot's flee target

    BoneCapture_Mug() : BoneCapture_Dog(framework::SideEnum::Blue) {}
    // Its normal speed and the agent's smooth turning (120 degrees a second), once the
    // scene has set them.
    void Start() override;
    // Runs while the match does; against the bot its collider becomes a trigger (it
    // passes through the red dog and the robot) and its agent walks it.
    void OnManagerNewGame(bool isNewGame) override;
    // The robot stuns a trigger dog here.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  protected:
    bool Running() const override { return IsNewGame; }
    bool BotStep() override;
    bool PlaysSounds() const override { return framework::GameConfig::IsPVPMode(); }
    float& StunClock() override { return TimeStunnedPvp; }
    void OnStunEnded(engine::Vector2 stick) override;
    void SlowStep() override;
};

}  // namespace games
