#pragma once
// WhirlwindBattle's actors: each side's runner, steered by a joystick in its half, and
// the ring of axes that spins around it and trails it. An axe touching a runner (either
// side's, its own included) is a hit; two axes of the two rings touching make both rings
// reverse. The blue runner is the red one with the bot's references added; against the
// bot it ignores its joystick and the bot (bot.h) drives it.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "framework/game_config.h"
#include "games/common/joystick.h"

namespace games {

class WhirlwindBattle_SpawnItems;
class WhirlwindBattle_SpawnWarningZone;

// The fixed joystick: the drag runs from where the steering finger landed in the
// player's left quarter, while drags and lifts come from the whole half; a finger that
// lands in the right quarter steers from the last left-quarter landing point. Nothing in
// the game puts it back to rest but a lift.
class WhirlwindBattle_Joystick : public FixedJoystick {
  public:
    WhirlwindBattle_Joystick() {
        JoystickMaxRadius = 0.36f;
        ResetOnGameOver = false;
    }
    void OnDragJoystick(engine::Vector2 touchPosition) { OnDrag(touchPosition); }
    void ResetJoyStickState() { OnResetJoystickState(); }
    void OnEndGame() { ResetJoyStickState(); }
};

class WhirlwindBattle_RedJoystick : public WhirlwindBattle_Joystick {
  public:
    WhirlwindBattle_RedJoystick() {
        StartRegion = framework::TouchRegionType::RedLeft;
        DragRegion = framework::TouchRegionType::Red;
        BindAt = JoystickBindTime::FirstStart;
    }
};

// Against the bot it hides at the countdown.
class WhirlwindBattle_BlueJoystick : public WhirlwindBattle_Joystick {
  public:
    WhirlwindBattle_BlueJoystick() {
        StartRegion = framework::TouchRegionType::BlueLeft;
        DragRegion = framework::TouchRegionType::Blue;
        BindAt = JoystickBindTime::StartCountdown;
        HideInBotMode = true;
    }
    void SetJoystick() { OnStartCountdown(); }
};

class WhirlwindBattle_Red : public engine::Component {
  public:
    WhirlwindBattle_Joystick* JoyStick = nullptr;
    float Speed = 2.6f;  // world units per second; 0 while no turn is live
    float InitSpeed = 0;
    engine::Rigidbody2D* Body = nullptr;
    engine::SpriteRenderer* Picture = nullptr;
    engine::SpritePtr DeadSprite;
    std::vector<engine::SpritePtr> MoveAnimationList;  // [0]: also the standing picture
    framework::SideEnum SideEnum = framework::SideEnum::Red;
    bool IsNewGame = false;
    bool IsNewTurn = false;
    bool IsCanRunAnimation = false;
    int IndexRedSpriteRenderer = 0;

    void SetData(WhirlwindBattle_Joystick* joystick) { JoyStick = joystick; }
    // One frame of steering: the velocity from the stick, the heading and the walk.
    void Move();
    void OnEndTurnPlayer(framework::SideEnum side);
    void OnNewTurn(framework::SideEnum side);
    virtual void OnEndGame();
    virtual void OnNewGame();
    bool IsWalking() const { return walk_ && IsRoutineRunning(walk_); }

    void Start() override;
    void Update() override;

  protected:
    engine::Routine MoveAnimation(float seconds);
    engine::Coroutine walk_;
    engine::Subscriptions subs_;
};

class WhirlwindBattle_Blue : public WhirlwindBattle_Red {
  public:
    WhirlwindBattle_Blue() { SideEnum = framework::SideEnum::Blue; }
    // Read by the bot only.
    WhirlwindBattle_SpawnWarningZone* SpawnWarningZone = nullptr;
    WhirlwindBattle_SpawnItems* SpawnItems = nullptr;
    WhirlwindBattle_Red* Red = nullptr;
    engine::Transform* RunFormFireBallPosition = nullptr;

    void SetDataBot(WhirlwindBattle_SpawnWarningZone* spawnWarningZone,
                    WhirlwindBattle_SpawnItems* spawnItems, WhirlwindBattle_Red* red,
                    engine::Transform* runOffPoint);

    // Steered by its joystick only in a two-player match.
    void Update() override;
};

// The ring: spins half a turn a second (reversed by each clash) and trails its runner
// at up to 4.7 world units a second; ListAxe[k - 1] is its look with k axes.
class WhirlwindBattle_ControllAxe : public engine::Component {
  public:
    std::vector<engine::GameObject*> ListAxe;
    bool IsNewGame = false;
    int RotateDir = 1;  // +1 counter-clockwise, -1 clockwise, 0 stopped
    bool IsRotateRight = false;
    engine::Transform* Target = nullptr;
    framework::SideEnum SideEnum = framework::SideEnum::Red;

    static constexpr float kSpinDegrees = 180;   // per second
    static constexpr float kFollowSpeed = 4.7f;  // world units per second

    void SetData(engine::Transform* target);
    void OnChangeNumberAxe(int count, framework::SideEnum side);
    void OnChangeRotateAxe(framework::SideEnum side);
    void OnEndTurn();
    void OnNewTurn(framework::SideEnum side);
    void OnNewGame();
    // The layout shown (1 to ListAxe.size()), 0 when none is.
    int ShownLayout() const;

    void Start() override;
    void Update() override;

  private:
    engine::Subscriptions subs_;
};

// One axe of a layout: hits the runner it touches, and turns its ring back on a clash.
class WhirlwindBattle_Axe : public engine::Component {
  public:
    framework::SideEnum SideEnum = framework::SideEnum::Red;
    engine::Collider2D* Collider = nullptr;
    engine::SpriteRenderer* Picture = nullptr;
    engine::AudioClip* CollisitionAxeSound = nullptr;
    engine::AudioClip* HitSound = nullptr;

    void OnFlipAxe(bool mirrored, framework::SideEnum side);
    void OnNewTurn(framework::SideEnum side);
    void OnNewGame();
    void OnEndturn();

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    engine::Subscriptions subs_;
};

// The how-to-play stage's ring: trails its target by at most the frame time in world
// units, without turning.
class WhirlwindBattle_ControllAxeTutorial : public engine::Component {
  public:
    engine::Transform* Target = nullptr;
    void Update() override;
};

}  // namespace games
