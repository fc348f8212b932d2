/*
 * Steers both pads and measures how fast they move. At start-up each pad subscribes to the
 * manager's events, waits a frame, announces itself, then reads the canvas size and derives its
 * limits from it. Fingers or the bot then set a position, but only while IsNewGame is set and
 * IsNextTurn is clear, and Border clamps the result. The manager's OnNextTurn pulls both pads home
 * and sets that block.
 */
#include "games/ball/pingpong/pads.h"

#include "engine/time.h"
#include "framework/game_config.h"
#include "framework/touch_controller.h"
#include "games/ball/pingpong/ball.h"
#include "games/ball/pingpong/game_manager.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::BotLevel;
using framework::GameConfig;
using framework::TouchController;

// ---- both pads -----------------------------------------------------------------------------

Vector3 PingPong_Pad::Pos() const {
    return transform()->LocalPosition();
}

void PingPong_Pad::SetPos(Vector3 p) {
    transform()->SetLocalPosition(p);
}

// Without a canvas or its rect the measures keep their old values, zero at first, and the limits
// derived from them collapse to zero too.
void PingPong_Pad::SetCanVas() {
    if (!Canvas) return;
    if (auto* rt = Canvas->gameObject()->rectTransform()) {
        Vector2 size = rt->Size();
        WidthScreen = size.x;
        HeightScreen = size.y;
    }
    // The camera shows 10 world units of height over the whole canvas.
    Factor = HeightScreen / 10;
}

// Each limit is tested on the already corrected point, so a pad beyond a corner is pulled in on
// both axes. The z coordinate becomes 0 only when a limit is met.
void PingPong_Pad::Border() {
    Vector3 p = Pos();
    if (p.y >= BorderTop) p = {p.x, BorderTop, 0};
    if (p.x <= BorderLeft) p = {BorderLeft, p.y, 0};
    if (p.x >= BorderRight) p = {BorderRight, p.y, 0};
    if (p.y <= BorderBot) p = {p.x, BorderBot, 0};
    SetPos(p);
}

void PingPong_Pad::OnNextTurn() {
    StartCoroutine(NextTurn());
}

// The routines overlap and share one flag: the first to finish clears it even while later ones
// still wait, and only a new raise sets it again.
engine::Routine PingPong_Pad::NextTurn() {
    // One routine per frame the ball spends off the table: each moves one step home and
    // lifts the block half a second after it began.
    SetPos(Vector3::MoveTowards(Pos(), {FirstPos.x, FirstPos.y, 0},
                                kGlideHomeSpeed * engine::Time::DeltaTime()));
    IsNextTurn = true;
    co_await engine::Wait(kBlockSeconds);
    IsNextTurn = false;
}

// ---- red -----------------------------------------------------------------------------------

void PingPong_PlayerScripts::Start() {
    StartCoroutine(SetUp());
}

engine::Routine PingPong_PlayerScripts::SetUp() {
    if (auto* gm = PingPong_GameManager::Instance()) {
        subs_.Add(gm->OnStartGame, this, &PingPong_PlayerScripts::OnStartGame);
        subs_.Add(gm->OnNextTurn, this, &PingPong_Pad::OnNextTurn);
    }
    if (auto* touch = TouchController::Instance())
        subs_.Add(touch->OnTouching_RedSide, this, &PingPong_PlayerScripts::MoveRed);
    co_await engine::NextFrame();
    if (auto* gm = PingPong_GameManager::Instance()) gm->OnSetPlayer.Raise(this);
    // The size must be read before SetBorder, which multiplies it. Home is wherever the pad stands
    // at this moment.
    SetCanVas();
    SetBorder();
    FirstPos = {Pos().x, Pos().y};
}

// On a 1080 by 1920 canvas x runs from -540 to 540 and y from -806.4 to -211.2, short of the
// centre line at 0.
void PingPong_PlayerScripts::SetBorder() {
    BorderLeft = -0.5f * WidthScreen;
    BorderRight = 0.5f * WidthScreen;
    BorderTop = -0.22f * HeightScreen / 2;
    BorderBot = -0.84f * HeightScreen / 2;
}

void PingPong_PlayerScripts::OnStartGame(bool start) {
    IsNewGame = start;
}

void PingPong_PlayerScripts::MoveRed(Vector2 touch) {
    if (!IsNewGame || IsNextTurn) return;
    // With Factor 192, a finger at y -3 puts the pad at (-3 + 0.5) * 192 = -480.
    SetPos({Factor * touch.x, Factor * (touch.y + 0.5f), 0});
    Border();
}

void PingPong_PlayerScripts::Update() {
    CheckVelocity();
}

void PingPong_PlayerScripts::CheckVelocity() {
    float dt = engine::Time::DeltaTime();
    // A paused frame (time scale 0) measures nothing rather than dividing by zero.
    if (dt <= 0) return;
    Vector3 p = Pos();
    PadDirection = Vector2(p.x, p.y) - Vector2(PrePos.x, PrePos.y);
    Velocity = PadDirection.Magnitude() / dt;
    // Stored last, as the next frame measures from here. A paused frame returns earlier, so
    // movement made during it counts in the next measured frame.
    PrePos = p;
}

// ---- blue and the bot ----------------------------------------------------------------------

// The bot's speed follows the same level table as the ball's pace.
float PingPong_BotScripts::LevelSpeedFactor(int botLevel) {
    return PingPong_BallScripts::LevelFactorOf(botLevel);
}

void PingPong_BotScripts::Start() {
    StartCoroutine(SetUp());
}

engine::Routine PingPong_BotScripts::SetUp() {
    if (auto* gm = PingPong_GameManager::Instance()) {
        subs_.Add(gm->OnStartGame, this, &PingPong_BotScripts::OnStartGame);
        subs_.Add(gm->OnSetBall, this, &PingPong_BotScripts::OnSetBall);
        subs_.Add(gm->OnNextTurn, this, &PingPong_Pad::OnNextTurn);
    }
    co_await engine::NextFrame();
    if (auto* gm = PingPong_GameManager::Instance()) gm->OnSetBot.Raise(this);
    SetCanVas();
    SetBorder();
    FirstPos = {Pos().x, Pos().y};
}

void PingPong_BotScripts::SetBorder() {
    BorderLeft = -0.5f * WidthScreen;
    BorderRight = 0.5f * WidthScreen;
    BorderTop = 0.84f * HeightScreen / 2;
    BorderBot = 0.22f * HeightScreen / 2;
}

void PingPong_BotScripts::OnSetBall(PingPong_BallScripts* ball) {
    BallScripts = ball;
}

void PingPong_BotScripts::OnStartGame(bool start) {
    IsNewGame = start;
    if (GameConfig::IsPVPMode()) {
        botMatch_ = false;
        // Start events can repeat; a second subscription would run MoveBlue twice per touch.
        if (touchSubs_.Empty())
            if (auto* touch = TouchController::Instance())
                touchSubs_.Add(touch->OnTouching_BlueSide, this, &PingPong_BotScripts::MoveBlue);
    } else {
        botMatch_ = true;
        // On the level with factor 1.25 this gives 900 * 1.25 = 1125 units per second.
        MoveSpeed = Speed * LevelSpeedFactor(static_cast<int>(GameConfig::BotLevel()));
    }
}

void PingPong_BotScripts::MoveBlue(Vector2 touch) {
    if (!IsNewGame || IsNextTurn) return;
    SetPos({Factor * touch.x, Factor * touch.y, 0});
    Border();
}

void PingPong_BotScripts::Update() {
    // The bot moves before the measurement, so Velocity includes this frame's step.
    if (botMatch_) OnMoveToBall(BallScripts);
    CheckVelocity();
}

void PingPong_BotScripts::CheckPosY(PingPong_BallScripts* ball) {
    // Closer in while the ball is on blue's half, deeper while it is on red's.
    PosY = ball->transform()->LocalPosition().y >= 0 ? 0.23f * HeightScreen : 0.32f * HeightScreen;
}

// Does nothing until a ball has been announced. With the ball at local (100, -300), right of the
// world's centre, on a canvas 1920 high, the target is (120, 614.4); at 1125 units per second a
// frame of 1/60 s covers at most 18.75 of the way.
void PingPong_BotScripts::OnMoveToBall(PingPong_BallScripts* ball) {
    if (!ball || !IsNewGame || IsNextTurn) return;
    Vector3 p = Pos();
    if (ball->IsMoveFollowBall) {
        CheckPosY(ball);
        Vector3 b = ball->transform()->LocalPosition();
        // Line up just outside the ball.
        float x = ball->transform()->Position().x >= 0 ? b.x + kLineUpOffset : b.x - kLineUpOffset;
        TargetPos = {x, PosY, 0};
    } else {
        // Keeping its own x means the bot only changes depth here.
        TargetPos = {p.x, kServeWaitY, 0};
    }
    SetPos(Vector3::MoveTowards(p, TargetPos, MoveSpeed * engine::Time::DeltaTime()));
    Border();
}

void PingPong_BotScripts::CheckVelocity() {
    float dt = engine::Time::DeltaTime();
    if (dt <= 0) return;
    Vector3 p = Pos();
    Velocity = (p - PrePos).Magnitude() / dt;
    PrePos = p;
}

}  // namespace games
