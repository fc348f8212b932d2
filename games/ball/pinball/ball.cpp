/*
 * Scores, serves and limits the pinball ball. Start subscribes to the manager's events and hands
 * the ball out; from then on FixedUpdate reads the ball's height each physics step, reports the
 * result and, past a goal line, starts Serve. Contacts take their own path: the ball borrows the
 * other collider's material, gains speed off a flipper, and LimitVelocity trims it later. Both
 * paths work through Rigid and do nothing without it.
 */
#include "games/ball/pinball/ball.h"

#include "engine/random.h"
#include "framework/sound_manager.h"
#include "games/ball/pinball/flippers.h"
#include "games/common/contact_names.h"

namespace games {

using engine::Vector2;
using engine::Vector3;

void PinBall_Ball::Start() {
    Rigid = GetComponent<engine::Rigidbody2D>();
    if (!Collider) Collider = GetComponent<engine::Collider2D>();
    if (auto* gm = PinBall_GameManager::Instance()) {
        subs_.Add(gm->OnStartGame, this, &PinBall_Ball::OnStartGame);
        subs_.Add(gm->OnGameOver, this, &PinBall_Ball::OnGameOver);
        subs_.Add(gm->OnSetPlayer, this, &PinBall_Ball::OnSetPlayer);
        subs_.Add(gm->OnSetBot, this, &PinBall_Ball::OnSetBot);
        // Raised after the subscriptions above; the controllers keep this pointer, and the bot
        // aims by it.
        gm->OnSetBall.Raise(this);
    }
}

void PinBall_Ball::OnStartGame(bool isStartGame) {
    IsStartGame = isStartGame;
    if (isStartGame && ServeAtStart && Rigid && gameObject()->ActiveInHierarchy())
        StartCoroutine(Serve());
}

void PinBall_Ball::OnGameOver(bool isGameOver) {
    IsGameOver = isGameOver;
}

void PinBall_Ball::OnSetPlayer(PinBall_Player* player) {
    // A null announcement is ignored, so a side once set is never cleared here.
    if (player) Player = player;
}

void PinBall_Ball::OnSetBot(PinBall_Bot* bot) {
    if (bot) Bot = bot;
}

// ---- every physics step --------------------------------------------------------------

void PinBall_Ball::FixedUpdate() {
    if (!IsStartGame || !Rigid) return;
    const float y = transform()->LocalPosition().y;
    const bool out = y >= kGoalLine || y <= -kGoalLine;
    if (y >= kGoalLine)
        Winner = PinBall_WinEnum::PlayerWin;
    else if (y <= -kGoalLine)
        Winner = PinBall_WinEnum::BotWin;
    else
        // Toward the top goal in the top half, the bottom goal in the bottom half: a ball
        // exactly on the middle line falls toward red's.
        Rigid->SetGravityScale(y > 0 ? -1.0f : 1.0f);
    // Runs on every step of play, mostly with None; only a step beyond a goal line passes a
    // winner.
    if (auto* gm = PinBall_GameManager::Instance()) gm->SetScore(Winner);
    // Must come before the serve below: once the ball is inactive, the ActiveInHierarchy test
    // fails and no new serve starts.
    if (IsGameOver) gameObject()->SetActive(false);
    if (out) {
        // Cleared so that the next step does not report the same goal again.
        Winner = PinBall_WinEnum::None;
        Rigid->SetGravityScale(0);
        if (gameObject()->ActiveInHierarchy()) StartCoroutine(Serve());
    }
}

engine::Routine PinBall_Ball::Serve() {
    Rigid->SetVelocity({0, 0});
    const float y = engine::Random::Range(-0.5f, 0.5f);
    const float x = engine::Random::Range(-1.0f, 1.0f);
    transform()->SetLocalPosition({x, y, 0});
    // Kinematic for the length of the wait, so gravity cannot pull the resting ball off its spot.
    Rigid->SetBodyType(engine::RigidbodyType2D::Kinematic);
    framework::PlaySoundEffect(SpawnBallSound);
    co_await engine::Wait(kServeSeconds);
    Rigid->SetBodyType(engine::RigidbodyType2D::Dynamic);
    const float r1 = engine::Random::Range(-1.0f, 1.0f);
    const float r2 = engine::Random::Range(-1.0f, 1.0f);
    // With Force at 20 each axis gets between -4 and 4, so a serve can leave in any direction and
    // may be very slow.
    Rigid->SetVelocity({r1 * Force / 5, r2 * Force / 5});
}

// ---- contacts ------------------------------------------------------------------------

bool PinBall_Ball::IsStick(const std::string& name) {
    return name == "RedStickLeft" || name == "RedStickRight" || name == "BlueStickLeft" ||
           name == "BlueStickRight";
}

void PinBall_Ball::OnCollisionEnter2D(engine::Collision2D& collision) {
    // Nothing counts until both sides' controllers have announced themselves.
    if (!Player || !Bot || !Rigid) return;
    if (Collider && collision.collider())
        Collider->SetSharedMaterial(collision.collider()->SharedMaterial());
    const std::string& name = collision.gameObject()->name();
    if (IsStick(name)) {
        // Doubling can overshoot the limit for a moment: 15 becomes 30, and LimitVelocity brings
        // it back to 20 at the default limit.
        Rigid->SetVelocity(Rigid->Velocity() * 2);
        framework::PlaySoundEffect(CollisionWithStickSound);
    } else if (NameHas(collision.collider(), "Table") || NameHas(collision.collider(), "Bumper")) {
        framework::PlaySoundEffect(CollisionWithOtherSound);
    }
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(LimitVelocity());
}

void PinBall_Ball::OnTriggerEnter2D(engine::Collider2D* other) {
    if (NameHas(other, "Border")) framework::PlaySoundEffect(BallGoOutSound);
}

Vector2 PinBall_Ball::CapSpeed(Vector2 v, float limit) {
    const float length = v.Magnitude();
    // Scaling both parts by limit / length keeps the direction: (6, 8) is 10 long, so a limit of 5
    // gives (3, 4). The second test prevents a division by zero for a resting ball if the limit is
    // negative.
    return length > limit && length > 0 ? v * (limit / length) : v;
}

engine::Routine PinBall_Ball::LimitVelocity() {
    co_await engine::NextFrame();
    Rigid->SetVelocity(CapSpeed(Rigid->Velocity(), LimitVelocityValue));
}

}  // namespace games
