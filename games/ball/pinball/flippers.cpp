/*
 * Turns touches, or the bot's decisions, into flipper movements. Each flipper guards itself with
 * two flags, so a turn always completes before the opposite one begins. The shared controller
 * routes touch events to its left and right flippers; red and blue differ in which events they
 * subscribe to, and blue ignores touches outside two-player mode. There its Update watches the
 * ball and works the flippers directly through Hit.
 */
#include "games/ball/pinball/flippers.h"

#include "engine/time.h"
#include "framework/game_config.h"
#include "games/ball/pinball/ball.h"
#include "games/ball/pinball/game_manager.h"

namespace games {

using framework::BotLevel;
using framework::GameConfig;
using framework::TouchController;

namespace {
// The release rule: down at once when fully up, else as soon as it is.
void Release(PinBall_Stick* stick) {
    if (stick) stick->RequestRotateDown();
}
}  // namespace

// ---- a flipper -------------------------------------------------------------------------

void PinBall_Stick::Start() {
    // The pose set in the scene is the lowered one, and RotateDown returns to it, so it has to be
    // read before the first turn.
    FirstRotateAngle = transform()->LocalEulerAngles();
}

void PinBall_Stick::RequestRotateUp() {
    if (!CanRotateUp) return;
    // Both flags stay false while the flipper is moving up; only the tween's completion allows the
    // way down. A second request during the turn is therefore ignored.
    CanRotateUp = false;
    turn_ = engine::Tween::LocalRotate(transform(), RotateAngle, kTurnSeconds);
    turn_.SetTarget(gameObject()).OnComplete([this] { CanRotateDown = true; });
}

void PinBall_Stick::RotateDown() {
    if (!CanRotateDown) return;
    CanRotateDown = false;
    // The mirror of the upward turn: CanRotateUp returns only once the flipper is back at its
    // first angle, so a press during the descent is dropped rather than queued.
    turn_ = engine::Tween::LocalRotate(transform(), FirstRotateAngle, kTurnSeconds);
    turn_.SetTarget(gameObject()).OnComplete([this] { CanRotateUp = true; });
}

void PinBall_Stick::RequestRotateDown() {
    if (CanRotateDown)
        RotateDown();
    else
        RotateDownIfPossibile = true;
}

void PinBall_Stick::Update() {
    if (RotateDownIfPossibile && CanRotateDown) {
        // Cleared before turning, so one remembered release lowers the flipper once.
        RotateDownIfPossibile = false;
        RotateDown();
    }
}

// ---- both sides ------------------------------------------------------------------------

void PinBall_Controller::Start() {
    StartCoroutine(StartRoutine());
}

engine::Routine PinBall_Controller::StartRoutine() {
    if (auto* touch = TouchController::Instance()) SubscribeTouches(*touch);
    if (auto* gm = PinBall_GameManager::Instance()) {
        subs_.Add(gm->OnStartGame, this, &PinBall_Controller::OnStartGame);
        subs_.Add(gm->OnSetBall, this, &PinBall_Controller::OnSetBall);
    }
    // The side's own StartRoutine awaits this one and then one more frame before announcing
    // itself, which gives a ball started in the same frame time to subscribe.
    co_await engine::NextFrame();
}

void PinBall_Controller::ControllLeft(engine::Vector2) {
    // The touch position is not used; only the half of the side that was touched matters.
    TouchLeft();
}

void PinBall_Controller::ControllRight(engine::Vector2) {
    TouchRight();
}

void PinBall_Controller::StopControllLeft() {
    Release(StickLeft);
}

void PinBall_Controller::StopControllRight() {
    Release(StickRight);
}

void PinBall_Controller::OnSetBall(PinBall_Ball* ball) {
    Ball = ball;
}

void PinBall_Controller::TouchLeft() {
    if (StickLeft) StickLeft->RequestRotateUp();
}

void PinBall_Controller::TouchRight() {
    if (StickRight) StickRight->RequestRotateUp();
}

// ---- red -------------------------------------------------------------------------------

void PinBall_Player::SubscribeTouches(TouchController& t) {
    subs_.Add(t.OnStartTouching_RedSide_Left, this, &PinBall_Controller::ControllLeft);
    subs_.Add(t.OnStopTouching_RedSide_Left, this, &PinBall_Controller::StopControllLeft);
    subs_.Add(t.OnStartTouching_RedSide_Right, this, &PinBall_Controller::ControllRight);
    subs_.Add(t.OnStopTouching_RedSide_Right, this, &PinBall_Controller::StopControllRight);
}

engine::Routine PinBall_Player::StartRoutine() {
    co_await PinBall_Controller::StartRoutine();
    co_await engine::NextFrame();
    // From this event the ball learns its Player; until both sides have raised theirs, its
    // collision handler returns early.
    if (auto* gm = PinBall_GameManager::Instance()) gm->OnSetPlayer.Raise(this);
}

// ---- blue ------------------------------------------------------------------------------

void PinBall_Bot::SubscribeTouches(TouchController& t) {
    // The top-left quarter of the screen (blue's right as blue faces it) works StickLeft.
    subs_.Add(t.OnStartTouching_BlueSide_Right, this, &PinBall_Controller::ControllLeft);
    subs_.Add(t.OnStopTouching_BlueSide_Right, this, &PinBall_Controller::StopControllLeft);
    // Crossed like the pair above: blue's left events work StickRight, because blue faces the
    // screen from the opposite end. Start and stop must stay crossed alike, or a lifted finger
    // would release the wrong flipper.
    subs_.Add(t.OnStartTouching_BlueSide_Left, this, &PinBall_Controller::ControllRight);
    subs_.Add(t.OnStopTouching_BlueSide_Left, this, &PinBall_Controller::StopControllRight);
}

engine::Routine PinBall_Bot::StartRoutine() {
    co_await PinBall_Controller::StartRoutine();
    co_await engine::NextFrame();
    if (auto* gm = PinBall_GameManager::Instance()) gm->OnSetBot.Raise(this);
}

float PinBall_Bot::LevelDelay(BotLevel level) {
    switch (level) {
        case BotLevel::Easy:
            return 0.5f;
        case BotLevel::Normal:
            return 0.2f;
        case BotLevel::Hard:
            return 0;
    }
    // Reached only by a value outside the three levels, which then plays like Normal.
    return 0.2f;
}

void PinBall_Bot::OnStartGame(bool) {
    // The flag is ignored, so the delay is read again whenever the event is raised. In two-player
    // mode it is left alone, since Update returns before using it.
    if (!GameConfig::IsPVPMode()) LevelBot = LevelDelay(GameConfig::BotLevel());
}

void PinBall_Bot::TouchLeft() {
    // The gate covers touches only; Hit calls the flipper itself and so is not blocked by it.
    if (GameConfig::IsPVPMode()) PinBall_Controller::TouchLeft();
}

void PinBall_Bot::TouchRight() {
    if (GameConfig::IsPVPMode()) PinBall_Controller::TouchRight();
}

// A finger lifted from the blue half against the bot would drop a flipper the bot
// raised: touches there move nothing in that match.
void PinBall_Bot::StopControllLeft() {
    if (GameConfig::IsPVPMode()) PinBall_Controller::StopControllLeft();
}

void PinBall_Bot::StopControllRight() {
    if (GameConfig::IsPVPMode()) PinBall_Controller::StopControllRight();
}

void PinBall_Bot::Update() {
    if (GameConfig::IsPVPMode() || !Ball) return;
    const engine::Vector3 p = Ball->transform()->LocalPosition();
    // The band's edges count as inside. Between -kZoneInner and kZoneInner neither flipper is
    // chosen, even at the right height.
    const bool inReach = p.y >= kZoneBottom && p.y <= kZoneTop;
    PinBall_Stick* stick = nullptr;
    if (inReach && p.x <= -kZoneInner)
        stick = StickLeft;
    else if (inReach && p.x >= kZoneInner)
        stick = StickRight;
    // Outside the zones the time spent in them keeps adding up until a hit.
    if (!stick) return;
    // One counter serves both zones. On Easy (0.5), 0.3 seconds on the left followed by 0.2 on the
    // right is enough to trigger a hit, made by the right flipper.
    CountTime += engine::Time::DeltaTime();
    // On Hard the delay is 0, so this never holds back a hit and each frame in a zone asks for
    // one; RequestRotateUp drops those that come while the flipper cannot rise.
    if (CountTime < LevelBot) return;
    CountTime = 0;
    StartCoroutine(Hit(stick));
}

engine::Routine PinBall_Bot::Hit(PinBall_Stick* stick) {
    // Needs a non-null stick, which Update has already checked.
    stick->RequestRotateUp();
    co_await engine::Wait(kHitSeconds);
    // If the upward turn is still running after the wait, the release is remembered and follows
    // when the turn ends.
    Release(stick);
}

}  // namespace games
