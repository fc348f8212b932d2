#pragma once
// The pinball duel's ball. Positions are its local positions in the table's frame
// (world units, y up): the goal lines at y = ±6 lie beyond the screen's top and bottom
// edges. While play runs the ball falls toward the goal of the half it is in, a goal
// serves it again from the middle, and every contact caps its speed a frame later.
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "games/ball/pinball/game_manager.h"

namespace games {

class PinBall_Player;
class PinBall_Bot;

class PinBall_Ball : public engine::Component {
  public:
    engine::Rigidbody2D* Rigid = nullptr;    // its own, taken when it starts
    engine::Collider2D* Collider = nullptr;  // takes the material of what it touches
    PinBall_Player* Player = nullptr;
    PinBall_Bot* Bot = nullptr;
    float Force = 20;  // serve strength
    float LimitVelocityValue = 20;
    PinBall_WinEnum Winner = PinBall_WinEnum::None;
    bool IsStartGame = false, IsGameOver = false;
    // The first serve of a match: when set, play starts with a serve from the middle as
    // after a goal (the scene rests the ball there until then).
    bool ServeAtStart = true;
    engine::AudioClip* BallGoOutSound = nullptr;
    engine::AudioClip* CollisionWithOtherSound = nullptr;
    engine::AudioClip* SpawnBallSound = nullptr;
    engine::AudioClip* CollisionWithStickSound = nullptr;

    static constexpr float kGoalLine = 6;
    static constexpr float kServeSeconds = 0.5f;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void OnStartGame(bool isStartGame);
    void OnGameOver(bool isGameOver);
    void OnSetPlayer(PinBall_Player* player);
    void OnSetBot(PinBall_Bot* bot);

    // The velocity kept in its direction, at most `limit` long.
    static engine::Vector2 CapSpeed(engine::Vector2 v, float limit);
    // Whether a contact's other object is one of the four flippers.
    static bool IsStick(const std::string& name);

  private:
    engine::Routine Serve();
    engine::Routine LimitVelocity();
    engine::Subscriptions subs_;
};

}  // namespace games
