/*
 * Moves the ball and turns its collisions into sounds and scores. The manager's events steer it:
 * kicks set its velocity, goals put it back at the centre and the end of the game destroys it. A
 * goal goes round through the manager: the collision raises OnGoal, which this ball also listens
 * to for its reset.
 */
#include "games/ball/football/ball.h"

#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/sound_manager.h"
#include "games/ball/football/game_manager.h"

namespace games {

using engine::Vector2;

void Football_Ball::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &Football_Ball::OnStartCountdown);
    if (auto* gm = Football_GameManager::Instance()) {
        subs_.Add(gm->OnGoal, this, &Football_Ball::ResetPositionAfterGoal);
        subs_.Add(gm->OnEndGame, this, &Football_Ball::OnEndGame);
    }
}

void Football_Ball::OnStartCountdown() {
    auto* gm = Football_GameManager::Instance();
    // The countdown may come more than once; a second subscription would handle each kick twice.
    // Until the first one, kicks are not heard.
    if (!gm || kicksBound_) return;
    kicksBound_ = true;
    subs_.Add(gm->OnSetBallDirection, this, &Football_Ball::OnSetBallDirection);
}

void Football_Ball::OnSetBallDirection(Vector2 direction) {
    const float m = direction.Magnitude();
    // Only the direction counts, not its length. One too short to normalise stops the ball instead
    // of dividing by almost zero.
    const Vector2 v = m > 0.00001f ? direction / m * Speed : Vector2(0, 0);
    if (SelfRigidBody2D) SelfRigidBody2D->SetVelocity(v);
}

void Football_Ball::Update() {
    if (!SelfRigidBody2D) return;
    const Vector2 v = SelfRigidBody2D->Velocity();
    const float m = v.Magnitude();
    // Caps without speeding up: with Speed 10, (12, 16) of length 20 becomes (6, 8), while slower
    // balls are left alone.
    if (m > Speed) SelfRigidBody2D->SetVelocity(v / m * Speed);
}

void Football_Ball::ResetPositionAfterGoal(bool) {
    if (SelfRigidBody2D) SelfRigidBody2D->SetVelocity({0, 0});
    transform()->SetPosition({0, 0, 0});
}

void Football_Ball::OnEndGame() {
    if (SelfRigidBody2D) SelfRigidBody2D->SetVelocity({0, 0});
    engine::Destroy(gameObject());
}

void Football_Ball::OnCollisionEnter2D(engine::Collision2D& collision) {
    auto* other = collision.gameObject();
    auto* gm = Football_GameManager::Instance();
    if (!other || !gm) return;
    const std::string& name = other->name();
    const bool pvp = framework::GameConfig::IsPVPMode();
    if (name == "Red") {
        framework::PlaySoundEffect(CollisionWithPlayer);
    } else if (name == "Blue") {
        if (pvp) framework::PlaySoundEffect(CollisionWithPlayer);
    } else if (name == "RedGoal") {
        // The two flags are opposite: OnGoal takes the side whose goal was hit, SetScore the other
        // one.
        gm->OnGoal.Raise(true);
        gm->SetScore(false);
        // Outside two-player mode this goal makes no sound, and neither does a touch by Blue.
        if (pvp) framework::PlaySoundEffect(CollisionWithGoal);
    } else if (name == "BlueGoal") {
        gm->OnGoal.Raise(false);
        gm->SetScore(true);
        framework::PlaySoundEffect(CollisionWithGoal);
    }
}

}  // namespace games
