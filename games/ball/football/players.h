#pragma once
// The two footballers: each runs where its joystick points, faces its way, shows its
// running pictures and kicks the ball when it touches it, in a direction that depends on
// where it stands against the ball. Blue is steered by the blue joystick in a two-player
// match and by the bot otherwise. After every goal both go back to their spots and wait
// a second.
#include <map>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "framework/game_config.h"
#include "games/ball/football/ball.h"
#include "games/common/joystick.h"

namespace games {

// The floating joystick under football's names: shown where the finger lands, usable from
// the match's start, hidden at its end (the last direction stays until the lift; the
// players stop by themselves), and left alone by the hub's game over.
class Football_JoyStick : public FixedJoystick {
  public:
    engine::GameObject*& JoyStick = JoyStickBG;
    engine::RectTransform*& JoyStickRect = JoyStickBGRect;
    engine::RectTransform*& JoyStickCenter = JoyStickConsole;
    Football_JoyStick() {
        Kind = JoystickKind::Floating;
        SnapFourWays = false;
        ResetOnGameOver = false;
        BindAt = JoystickBindTime::Manual;
    }

  protected:
    // Hears the half of `region` and the manager's start and end.
    void BindHalf(framework::TouchRegionType region);
    engine::Subscriptions gameSubs_;
};

// Red's: the red half from its start.
class Football_RedJoyStick : public Football_JoyStick {
  public:
    void Start() override;
};

// Blue's: in a two-player match, the blue half from the countdown; against the bot it
// hears no touch at all.
class Football_BlueJoyStick : public Football_JoyStick {
  public:
    void OnStartingCountdown();
    void Start() override;
};

class Football_Red : public engine::Component {
  public:
    // Where the players wait after a goal.
    static constexpr float kSpotY = 4.3f;

    engine::Rigidbody2D* SelfRigidbody2D = nullptr;
    std::vector<engine::SpritePtr> MoveRedAnimationList;
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    engine::SpritePtr InitState;  // standing
    Football_JoyStick* JoyStick = nullptr;
    float Speed = 3;  // world units a second
    bool IsCanRunAnimation = false;
    float RotatioZ = 0;  // heading in degrees: 0 up, positive clockwise
    bool IsCountdownAfterGoal = false;
    bool CheckCoroutine = false;  // a running-pictures routine has been started
    int IndexRedSpriteRenderer = 0;
    bool IsEndGame = false;
    engine::Ref<Football_Ball> Ball;

    void Start() override;
    void Update() override;
    virtual void ResetPosition();
    virtual void OnEndGame();
    // The kick, when the player's own collider touches the ball.
    virtual void CheckPosition();
    void ResetPositionAfterGoal(bool isRedGoal);
    engine::Routine MoveAnimation(float seconds);
    engine::Routine CountdownAfterGoal(float seconds);

    void OnCollisionEnter2D(engine::Collision2D& collision) override;

    // The kick's direction for a player standing at `p` touching the ball at `b`, red's
    // (attacking the top goal) or blue's. A straight kick aims `straightAim` beside the
    // middle of the goal (0.5; the bot's is often wider).
    static engine::Vector2 KickDirection(bool blue, engine::Vector2 p, engine::Vector2 b,
                                         float straightAim = 0.5f);
    // Whether a kick from `p` at `b` is a straight one (in front, less than 0.5 aside).
    static bool IsStraightKick(bool blue, engine::Vector2 p, engine::Vector2 b);

  protected:
    // Runs along `direction` (unit or zero) at `speed`: faces it, runs the pictures; with
    // no direction it stands, keeping its heading.
    void Run(engine::Vector2 direction, float speed);
    void Kick(bool blue, float straightAim);
    void StartRunningPictures();
    engine::Subscriptions subs_;

  private:
    engine::Coroutine running_, freeze_;
};

class Football_Blue : public Football_Red {
  public:
    bool IsBotCanMove = false;
    engine::Vector2 TargetDirection;  // toward the ball at the bot's last look
    std::map<framework::BotLevel, float> BotSpeed{{framework::BotLevel::Easy, 1.75f},
                                                  {framework::BotLevel::Normal, 2.0f},
                                                  {framework::BotLevel::Hard, 2.25f}};

    void Start() override;
    void Update() override;
    void ResetPosition() override;
    void OnEndGame() override;
    void CheckPosition() override;
    void OnStartingCountdown();
    void OnBotMove();
    // The bot's look at the ball every `seconds`.
    engine::Routine SetDirection(float seconds);

  private:
    bool BotPlays() const;
};

}  // namespace games
