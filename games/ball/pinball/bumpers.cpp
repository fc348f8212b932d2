/*
 * Animates the bumpers and runs the timed rotation that shows them. The manager's start event
 * launches Cycle, which draws fresh times, takes the bumper whose flag is set, switches it on and
 * off around its scale tweens, then moves the flag along. IsStartGame is the only thing that stops
 * the loop.
 */
#include "games/ball/pinball/bumpers.h"

#include "engine/random.h"
#include "games/ball/pinball/game_manager.h"

namespace games {

using engine::Ease;
using engine::Tween;
using engine::Vector3;

// ---- a bumper -------------------------------------------------------------------------

void PinBall_Bumper::ScaleUp() {
    Tween::Scale(transform(), Vector3(1, 1, 0), TimeScale).SetEase(Ease::Linear);
}

void PinBall_Bumper::ScaleDown() {
    Tween::Scale(transform(), Vector3(0, 0, 0), TimeScale).SetEase(Ease::Linear);
}

void PinBall_Bumper::OnCollisionEnter2D(engine::Collision2D&) {
    engine::Sequence hit = engine::Sequence::Create();
    // Two linear halves, 0.15 seconds each at the default TimeScale, ending at full size whatever
    // scale the hit began from.
    hit.Append(Tween::Scale(transform(), Vector3(ScaleVector.x, ScaleVector.y, 0), TimeScale * 0.5f)
                   .SetEase(Ease::Linear))
        .Append(
            Tween::Scale(transform(), Vector3(1, 1, 0), TimeScale * 0.5f).SetEase(Ease::Linear));
    hit.SetTarget(gameObject());
}

// ---- the cycle ------------------------------------------------------------------------

void PinBall_SpawnBumper::Start() {
    if (auto* gm = PinBall_GameManager::Instance())
        subs_.Add(gm->OnStartGame, this, &PinBall_SpawnBumper::OnStartGame);
}

void PinBall_SpawnBumper::OnStartGame(bool isStartGame) {
    IsStartGame = isStartGame;
    // Also runs when play stops: the new coroutine then ends at its first loop test, while one
    // already running finishes its round.
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(Cycle());
}

void PinBall_SpawnBumper::RandomTime() {
    SpawnTime = engine::Random::Range(2.0f, 4.0f);
    DestroyTime = engine::Random::Range(3.0f, 6.0f);
}

PinBall_Bumper* PinBall_SpawnBumper::Current() const {
    return IsBumper_1 ? Bumper_1 : IsBumper_2 ? Bumper_2 : Bumper_3;
}

void PinBall_SpawnBumper::NextBumper() {
    // Both flags are copied first because the lines below overwrite them. The turn goes 1, 2, 3
    // and back to 1, with exactly one flag set after each step.
    const bool one = IsBumper_1, two = IsBumper_2;
    IsBumper_1 = !one && !two;
    IsBumper_2 = one;
    IsBumper_3 = two;
}

engine::Routine PinBall_SpawnBumper::Cycle() {
    while (IsStartGame) {
        RandomTime();
        // Chosen before the waits and kept for the whole round. A missing bumper still uses up its
        // time and its turn.
        PinBall_Bumper* bumper = Current();
        co_await engine::Wait(SpawnTime);
        // A bumper that is up when the match ends completes its showing.
        if (bumper) {
            bumper->gameObject()->SetActive(true);
            bumper->ScaleUp();
        }
        co_await engine::Wait(DestroyTime);
        if (bumper) bumper->ScaleDown();
        co_await engine::Wait(kHideAfterShrink);
        if (bumper) bumper->gameObject()->SetActive(false);
        NextBumper();
    }
}

}  // namespace games
