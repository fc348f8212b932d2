/*
 * Turns a joystick's direction, or the bot's periodic look at the ball, into velocity and heading,
 * and a touch of the ball into a kick direction raised through the manager. Blue reuses red's code
 * and overrides the steps that differ; the handlers bound in red's Start reach those overrides by
 * virtual calls. Two flags, one for the pause after a goal and one for the end, make Update return
 * early, so whatever sets them must also stop the body.
 */
#include "games/ball/football/players.h"

#include <cmath>

#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "framework/touch_controller.h"
#include "games/ball/football/game_manager.h"
#include "games/common/frame_loop.h"

namespace games {

using engine::Vector2;
using framework::GameConfig;

namespace {
Football_GameManager* Manager() {
    return Football_GameManager::Instance();
}
}  // namespace

// ---- joysticks -------------------------------------------------------------------------

void Football_JoyStick::BindHalf(framework::TouchRegionType region) {
    StartRegion = DragRegion = region;
    BindTouch();
    if (auto* gm = Manager()) {
        gameSubs_.Add(gm->OnJoyStick, static_cast<FixedJoystick*>(this),
                      &FixedJoystick::OnJoyStick);
        gameSubs_.Add(gm->OnEndGame, static_cast<FixedJoystick*>(this), &FixedJoystick::OnEndGame);
    }
}

void Football_RedJoyStick::Start() {
    Football_JoyStick::Start();
    BindHalf(framework::TouchRegionType::Red);
}

void Football_BlueJoyStick::Start() {
    Football_JoyStick::Start();
    if (auto* hub = framework::Hub())
        gameSubs_.Add(hub->OnStartCountdown, this, &Football_BlueJoyStick::OnStartingCountdown);
}

void Football_BlueJoyStick::OnStartingCountdown() {
    // The mode is read at the countdown rather than in Start, and the IsBound test keeps a
    // repeated countdown from binding twice.
    if (GameConfig::IsPVPMode() && !IsBound()) BindHalf(framework::TouchRegionType::Blue);
}

// ---- the kick --------------------------------------------------------------------------

bool Football_Red::IsStraightKick(bool blue, Vector2 p, Vector2 b) {
    // Red is in front when below the ball, blue when above it or level with it; at equal heights
    // red counts as behind.
    const bool inFront = blue ? p.y >= b.y : p.y < b.y;
    return inFront && std::fabs(p.x - b.x) < 0.5f;
}

Vector2 Football_Red::KickDirection(bool blue, Vector2 p, Vector2 b, float straightAim) {
    // In front: on the side of the ball that faces the opponent's goal.
    const bool inFront = blue ? p.y >= b.y : p.y < b.y;
    const float goal = blue ? -5.0f : 5.0f;  // the opponent's goal line
    const float own = -goal;                 // the player's own
    const float forward = blue ? -1.0f : 1.0f;
    if (inFront) {
        // A touch from 0.5 or more aside sends the ball away from the player, mostly sideways: red
        // at (-1, -1) with the ball at (0, 0) gives (3, 1).
        if (std::fabs(p.x - b.x) >= 0.5f) return {p.x < b.x ? 3.0f : -3.0f, forward};
        // The sign is positive when the ball is touched on the side nearer its touchline. Red at
        // (1.2, -1) with the ball at (1, 0) aims at (0.5, 5), so the direction is (-0.5, 5).
        const float s = (b.x < 0 && p.x < b.x) || (b.x >= 0 && p.x >= b.x) ? 1.0f : -1.0f;
        return Vector2(straightAim * s, goal) - b;
    }
    const bool deep = blue ? p.y >= 3 : p.y < -3;
    // Behind the ball and near the own goal, the ball goes across to the other half and slightly
    // forward instead of toward the own line.
    if (deep) return {b.x < 0 ? 3.0f : -3.0f, forward};
    // The aim stays on the ball's half of the own goal line, 1.5 from the middle for a touch on
    // the outer side and 2.5 for one on the inner side. Red at (-1.2, 1) with the ball at (-1, 0)
    // gives (-0.5, -5).
    const float t = b.x < 0 ? (p.x < b.x ? -1.5f : -2.5f) : (p.x < b.x ? 2.5f : 1.5f);
    return Vector2(t, own) - b;
}

void Football_Red::Kick(bool blue, float straightAim) {
    auto* gm = Manager();
    if (IsEndGame || !gm || !Ball) return;
    const engine::Vector3 p = transform()->Position();
    const engine::Vector3 b = Ball->transform()->Position();
    gm->OnSetBallDirection.Raise(KickDirection(blue, {p.x, p.y}, {b.x, b.y}, straightAim));
}

void Football_Red::CheckPosition() {
    Kick(false, 0.5f);
}

void Football_Red::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (collision.gameObject() && collision.gameObject()->name() == "Ball") CheckPosition();
}

// ---- running ---------------------------------------------------------------------------

void Football_Red::Start() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnEndGame, this, &Football_Red::OnEndGame);
        subs_.Add(gm->OnGoal, this, &Football_Red::ResetPositionAfterGoal);
    }
}

void Football_Red::Update() {
    if (IsEndGame || IsCountdownAfterGoal) return;
    Run(JoyStick ? JoyStick->NormalizeJoyStickDragVector : Vector2(0, 0), Speed);
}

void Football_Red::Run(Vector2 direction, float speed) {
    // Set on every frame of play, so a push from a collision lasts only until the next Update.
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity(direction * speed);
    if (direction.SqrMagnitude() < 1e-10f) {
        IsCanRunAnimation = false;
        // Cleared so that the next run starts a new routine; the old one leaves its loop when it
        // wakes and finds IsCanRunAnimation false.
        CheckCoroutine = false;
        if (SelfSpriteRenderer && InitState) SelfSpriteRenderer->SetSprite(InitState);
        return;
    }
    // With x passed first, the angle is measured from up and grows clockwise: right (1, 0) gives
    // 90. The engine's z angle grows the other way, hence the minus below.
    RotatioZ = std::atan2(direction.x, direction.y) * engine::Mathf::Rad2Deg;
    transform()->SetEulerAngles({0, 0, -RotatioZ});
    IsCanRunAnimation = true;
    // Without this flag each frame of a run would restart the routine.
    if (!CheckCoroutine) {
        StartRunningPictures();
        CheckCoroutine = true;
    }
}

void Football_Red::StartRunningPictures() {
    // A routine of an earlier run may still be waiting out its last picture: one runs.
    if (running_) StopCoroutine(running_);
    running_ = StartCoroutine(MoveAnimation(0.1f));
}

engine::Routine Football_Red::MoveAnimation(float seconds) {
    while (IsCanRunAnimation) {
        if (SelfSpriteRenderer) {
            if (engine::SpritePtr frame = NextFrame(MoveRedAnimationList, IndexRedSpriteRenderer))
                SelfSpriteRenderer->SetSprite(frame);
        }
        co_await engine::Wait(seconds);
    }
}

void Football_Red::ResetPositionAfterGoal(bool) {
    ResetPosition();
}

void Football_Red::ResetPosition() {
    transform()->SetPosition({0, -kSpotY, 0});
    transform()->SetEulerAngles({0, 0, 0});
    // Update does nothing during the pause, so the old velocity would stay on the body if it were
    // not cleared here.
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity({0, 0});
    IsCountdownAfterGoal = true;
    // A second goal inside the pause starts the pause again.
    if (freeze_) StopCoroutine(freeze_);
    freeze_ = StartCoroutine(CountdownAfterGoal(1));
}

engine::Routine Football_Red::CountdownAfterGoal(float seconds) {
    co_await engine::Wait(seconds);
    IsCountdownAfterGoal = false;
}

void Football_Red::OnEndGame() {
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity({0, 0});
    IsEndGame = true;
    // Ends the pictures, the pause and the bot's endless look at the ball.
    StopAllCoroutines();
}

// ---- blue and the bot ------------------------------------------------------------------

void Football_Blue::Start() {
    Football_Red::Start();
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &Football_Blue::OnStartingCountdown);
}

void Football_Blue::OnStartingCountdown() {
    if (GameConfig::IsPVPMode()) return;
    if (auto* gm = Manager()) subs_.Add(gm->OnBotMove, this, &Football_Blue::OnBotMove);
}

bool Football_Blue::BotPlays() const {
    return !GameConfig::IsPVPMode();
}

void Football_Blue::OnBotMove() {
    IsBotCanMove = true;
    // Set before the routine starts, since its loop tests it. The bot's Update does not go through
    // Run, so the pictures are started here.
    IsCanRunAnimation = true;
    StartRunningPictures();
    StartCoroutine(SetDirection(0.5f));
}

engine::Routine Football_Blue::SetDirection(float seconds) {
    for (;;) {
        // With the ball gone, the last direction stays.
        if (Ball) {
            const engine::Vector3 b = Ball->transform()->Position();
            const engine::Vector3 p = transform()->Position();
            TargetDirection = {b.x - p.x, b.y - p.y};
        }
        co_await engine::Wait(seconds);
    }
}

void Football_Blue::Update() {
    if (!BotPlays()) {
        Football_Red::Update();
        return;
    }
    if (IsEndGame || !IsBotCanMove || IsCountdownAfterGoal) return;
    // The target is an offset from where the bot stood at its last look, so between looks it keeps
    // a straight course and does not home in on the ball.
    const Vector2 dir = FixedJoystick::Normalized(TargetDirection);
    // The map's at() throws for a level that has no entry.
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity(dir * BotSpeed.at(GameConfig::BotLevel()));
    if (dir.SqrMagnitude() < 1e-10f) return;
    RotatioZ = std::atan2(dir.x, dir.y) * engine::Mathf::Rad2Deg;
    transform()->SetEulerAngles({0, 0, -RotatioZ});
}

void Football_Blue::ResetPosition() {
    // Red's version starts the pause but also places the player at red's spot, so blue's own
    // position and downward heading must come after it.
    Football_Red::ResetPosition();
    transform()->SetPosition({0, kSpotY, 0});
    transform()->SetEulerAngles({0, 0, 180});
}

void Football_Blue::OnEndGame() {
    Football_Red::OnEndGame();
}

void Football_Blue::CheckPosition() {
    float aim = 0.5f;
    // The bot's straight kicks go wide of the middle three times in four.
    if (BotPlays() && Ball) {
        const engine::Vector3 p = transform()->Position();
        const engine::Vector3 b = Ball->transform()->Position();
        // The draw gives 0 to 3 and is made only for a straight kick. Blue at (0.7, 1) with the
        // ball at (0.5, 0) then kicks along (1.5, -5) when wide, and along (0, -5) on a 0.
        if (IsStraightKick(true, {p.x, p.y}, {b.x, b.y}) && engine::Random::Range(0, 4) != 0)
            aim = 2.0f;
    }
    Kick(true, aim);
}

}  // namespace games
