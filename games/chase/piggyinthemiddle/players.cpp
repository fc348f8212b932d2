/*
 * Turns touches, ball contacts and role events into passes and ghost movement. A tap on a shown
 * button raises a direction, a passer that may pass turns it into its own vector for the ball, and
 * the next contact with the ball names the new holder, whose button turns grey. The start of a
 * role shows the actors whose flag matches it, and its end hides them. The blue joystick, passers
 * and buttons wait for the countdown to read the game mode, so it must come before the first role
 * event. Against the bot, the blue passers answer contacts with a delayed pass, and the blue ghost
 * steers itself.
 */
#include "games/chase/piggyinthemiddle/players.h"

#include <cmath>

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/touch_controller.h"
#include "games/chase/piggyinthemiddle/ball.h"
#include "games/common/frame_loop.h"

namespace games {

using engine::Vector2;
using framework::GameConfig;
using State = PiggyInTheMiddle_StateEnum;

namespace {
PiggyInTheMiddle_GameManager* Manager() {
    return PiggyInTheMiddle_GameManager::Instance();
}
}  // namespace

// ---- the joysticks ----

void PiggyInTheMiddle_RedJoystick::BindRoles(bool roles) {
    auto* gm = Manager();
    if (!gm) return;
    if (roles) roleSubs_.Add(gm->OnSetRole, this, &PiggyInTheMiddle_Joystick::OnJoystick);
    roleSubs_.Add(gm->OnEndTurn, this, &PiggyInTheMiddle_Joystick::OnEndTurn);
    roleSubs_.Add(gm->OnEndGame, this, [this] { OnEndGame(); });
}

void PiggyInTheMiddle_RedJoystick::Start() {
    FixedJoystick::Start();
    BindRoles(true);
    if (JoyStickBG) JoyStickBG->SetActive(false);
}

void PiggyInTheMiddle_BlueJoystick::Start() {
    FixedJoystick::Start();
    BindRoles(false);
    if (JoyStickBG) JoyStickBG->SetActive(false);
    if (auto* hub = framework::Hub())
        roleSubs_.Add(hub->OnStartCountdown, this,
                      &PiggyInTheMiddle_BlueJoystick::OnStartingCountdown);
}

void PiggyInTheMiddle_BlueJoystick::OnStartingCountdown() {
    // Against the bot nobody steers the blue ghost by touch.
    if (!GameConfig::IsPVPMode()) return;
    if (auto* gm = Manager())
        roleSubs_.Add(gm->OnSetRole, this, &PiggyInTheMiddle_Joystick::OnJoystick);
    BindTouch();
}

// ---- the passers ----

void PiggyInTheMiddle_RedPlayer::Start() {
    RedStart();
}

// Subscribes before hiding, and the subscriptions have to work while the object is hidden:
// OnSetRole is what shows it again.
void PiggyInTheMiddle_RedPlayer::RedStart() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnSetRole, this, &PiggyInTheMiddle_RedPlayer::OnSetRole);
        subs_.Add(gm->OnEndTurn, this, [this](bool) { OnRoleOver(); });
        subs_.Add(gm->OnEndGame, this, &PiggyInTheMiddle_RedPlayer::OnRoleOver);
        subs_.Add(gm->OnSetDirection, this, &PiggyInTheMiddle_RedPlayer::OnSetDirection);
    }
    gameObject()->SetActive(false);
}

// A role that does not match changes nothing here; hiding is left to OnRoleOver.
void PiggyInTheMiddle_RedPlayer::OnSetRole(bool isRedGhostTurn) {
    if (isRedGhostTurn == IsRedGhostTurn) gameObject()->SetActive(true);
}

void PiggyInTheMiddle_RedPlayer::OnRoleOver() {
    gameObject()->SetActive(false);
}

void PiggyInTheMiddle_RedPlayer::OnTriggerEnter2D(engine::Collider2D* other) {
    RedContact(other);
}

// Takes contacts with the object named "Ball" alone, so a ghost touching the passer does not make
// it a holder. The name it raises lets the matching button turn grey.
void PiggyInTheMiddle_RedPlayer::RedContact(engine::Collider2D* other) {
    if (!other || other->gameObject()->name() != "Ball" || !gameObject()->ActiveInHierarchy())
        return;
    IsCanTouch = true;
    if (auto* gm = Manager()) gm->OnGetBall.Raise(GameObjectName);
}

// The event reaches the passers of both sides, so IsCanTouch decides who answers. The same way
// means a different vector for each passer, because the four vectors are set per object.
void PiggyInTheMiddle_RedPlayer::OnSetDirection(State direction) {
    if (!IsCanTouch) return;
    Vector2 v, opposite;
    switch (direction) {
        case State::RightDirection:
            v = RightDirection;
            opposite = LeftDirection;
            break;
        case State::TopDirection:
            v = TopDirection;
            opposite = DownDirection;
            break;
        case State::LeftDirection:
            v = LeftDirection;
            opposite = RightDirection;
            break;
        case State::DownDirection:
            v = DownDirection;
            opposite = TopDirection;
            break;
    }
    if (auto* gm = Manager()) gm->OnSetBallDirection.Raise(v);
    IsCanTouch = false;
    // A way it cannot pass keeps the ball in its hands.
    if (v.SqrMagnitude() < 1e-10f) IsCanTouch = true;
    // The bot's ghost gets the negated vector of the opposite way and runs to it as a world
    // position until SetTargetBall turns it back to the ball.
    SetTargetPosition(-opposite);
}

void PiggyInTheMiddle_RedPlayer::SetTargetPosition(Vector2 targetPosition) {
    if (GameConfig::IsPVPMode()) return;
    if (auto* gm = Manager()) gm->SetTargetPosition.Raise(targetPosition);
}

void PiggyInTheMiddle_RedPlayer::SetAnimation() {
    IsCanRunAnimation = true;
    if (CanStartCoroutine) {
        StartCoroutine(ShotAnimation(0.1f));
        CanStartCoroutine = true;
    }
}

// Waits before each frame: three frames at a step of 0.1 appear after 0.1, 0.2 and 0.3 seconds,
// then the loop ends. An empty list ends at once, without waiting.
engine::Routine PiggyInTheMiddle_RedPlayer::ShotAnimation(float step) {
    const int count = static_cast<int>(ShotAnimationList.size());
    while (count > 0) {
        co_await engine::Wait(step);
        if (IndexSprite >= count) IndexSprite = 0;
        if (SelfSpriteRenderer)
            SelfSpriteRenderer->SetSprite(ShotAnimationList[static_cast<size_t>(IndexSprite)]);
        if (++IndexSprite >= count) break;
    }
    // The last frame stays shown.
    IndexSprite = 0;
    IsCanRunAnimation = false;
}

// ---- the blue passers ----

void PiggyInTheMiddle_BluePlayer::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &PiggyInTheMiddle_BluePlayer::OnStartCountdown);
}

// Keeps the mode in bot_ for later contacts. In a two-player match the passer binds just as a red
// one does; against the bot it leaves out OnSetDirection.
void PiggyInTheMiddle_BluePlayer::OnStartCountdown() {
    bot_ = !GameConfig::IsPVPMode();
    if (!bot_) {
        RedStart();
        return;
    }
    // The bot passes on its own: the buttons never move the ball it holds.
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnSetRole, this, &PiggyInTheMiddle_BluePlayer::OnSetRole);
        subs_.Add(gm->OnEndTurn, this, [this](bool) { OnRoleOver(); });
        subs_.Add(gm->OnEndGame, this, &PiggyInTheMiddle_BluePlayer::OnRoleOver);
    }
    // BotShot picks by index, so this order must stay: 0 and 1 are left and right, 2 and 3 are top
    // and down.
    DirectionList = {LeftDirection, RightDirection, TopDirection, DownDirection};
    gameObject()->SetActive(false);
}

void PiggyInTheMiddle_BluePlayer::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!bot_) {
        RedContact(other);
        return;
    }
    // Whatever enters (the ball, or the red ghost) starts a pass of its own.
    StartCoroutine(BotShot(CountdownBotShot[GameConfig::BotLevel()]));
}

// The ghost's place is read after the wait, so the pass depends on where it stands when the ball
// leaves. Without a RedGhost the origin is used, which picks right and top.
engine::Routine PiggyInTheMiddle_BluePlayer::BotShot(float delay) {
    co_await engine::Wait(delay);
    // The list is filled at the countdown against the bot; indexes up to 3 are read below, so a
    // shorter list means no pass.
    if (DirectionList.size() < 4) co_return;
    const engine::Vector3 ghost = RedGhost ? RedGhost->transform()->Position() : engine::Vector3();
    // The red ghost's quarter: a is the way for a passer off the horizontal axis, b for
    // one off the vertical axis (the middle lines count as the positive side).
    const size_t a = ghost.x >= 0 ? 1 : 0;
    const size_t b = ghost.y >= 0 ? 2 : 3;
    const engine::Vector3 self = transform()->Position();
    // For a passer at (0, 2) and a ghost at (0.5, -1), a is 1 and b is 3. Its y is not 0, so it
    // takes RightDirection; its x is 0, so the next line leaves that alone. The tests are exact: a
    // passer slightly off the vertical axis would take b instead, since the second test wins when
    // both hold. At (0, 0) the previous Direction is used again.
    if (self.y != 0) Direction = DirectionList[a];
    if (self.x != 0) Direction = DirectionList[b];
    SetAnimation();
    // Raises the same event as a person's pass, so the ball needs no separate path for the bot.
    if (auto* gm = Manager()) gm->SetBallDirection(Direction);
}

// ---- the pass buttons ----

void PiggyInTheMiddle_RedButton::Start() {
    RedStart();
}

void PiggyInTheMiddle_RedButton::RedStart() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnSetRole, this, [this](bool isRedGhostTurn) {
            if (isRedGhostTurn == IsRedGhostTurn) gameObject()->SetActive(true);
        });
        subs_.Add(gm->OnEndTurn, this, [this](bool) { gameObject()->SetActive(false); });
        subs_.Add(gm->OnGetBall, this, [this](const std::string& name) {
            if (name == GameObjectName && SelfSpriteRenderer)
                SelfSpriteRenderer->SetSprite(GreySprite);
        });
        subs_.Add(gm->OnSetSprite, this, [this] {
            if (SelfSpriteRenderer) SelfSpriteRenderer->SetSprite(InitSprite);
        });
    }
    // A virtual call: the blue button shares this whole setup but listens to touches on the blue
    // side.
    SubscribeTouch();
    gameObject()->SetActive(false);
}

void PiggyInTheMiddle_RedButton::SubscribeTouch() {
    if (auto* touch = framework::TouchController::Instance())
        touchSubs_.Add(touch->OnStartTouching_RedSide, this, &PiggyInTheMiddle_RedButton::OnTouch);
}

// Touches have their own subscription group, so dropping them leaves the role and sprite events
// bound.
void PiggyInTheMiddle_RedButton::UnsubscribeTouch() {
    touchSubs_.Clear();
}

void PiggyInTheMiddle_RedButton::OnTouch(Vector2 touchPosition) {
    // A hidden button is no button: the chasing side never makes the holder pass.
    if (!gameObject()->ActiveInHierarchy()) return;
    const engine::Vector3 at = transform()->Position();
    // The area is a square, edges included: with a radius of 0.45, a touch 0.4 off on both axes
    // counts, though it is about 0.57 from the centre. The button does not check who holds the
    // ball; the passers do.
    if (std::fabs(touchPosition.x - at.x) > ButtonRadius ||
        std::fabs(touchPosition.y - at.y) > ButtonRadius)
        return;
    if (auto* gm = Manager()) gm->OnSetDirection.Raise(Direction);
}

void PiggyInTheMiddle_BlueButton::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &PiggyInTheMiddle_BlueButton::OnStartCountdown);
}

// Against the bot no role event is bound, so once hidden here the button is not shown by a later
// role.
void PiggyInTheMiddle_BlueButton::OnStartCountdown() {
    if (GameConfig::IsPVPMode())
        RedStart();
    else
        gameObject()->SetActive(false);  // the bot passes without buttons
}

void PiggyInTheMiddle_BlueButton::SubscribeTouch() {
    if (auto* touch = framework::TouchController::Instance())
        touchSubs_.Add(touch->OnStartTouching_BlueSide, this,
                       &PiggyInTheMiddle_BlueButton::OnTouch);
}

// ---- the ghosts ----

void PiggyInTheMiddle_RedGhost::Start() {
    RedStart();
}

void PiggyInTheMiddle_RedGhost::RedStart() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnSetRole, this, &PiggyInTheMiddle_RedGhost::OnSetRole);
        subs_.Add(gm->OnEndTurn, this, [this](bool) { gameObject()->SetActive(false); });
        subs_.Add(gm->OnEndGame, this, [this] { gameObject()->SetActive(false); });
    }
    gameObject()->SetActive(false);
}

void PiggyInTheMiddle_RedGhost::OnSetRole(bool isRedGhostTurn) {
    if (isRedGhostTurn == IsRedGhostTurn) gameObject()->SetActive(true);
    // Both ghosts, the hidden one too, start the role at the middle facing up.
    transform()->SetPosition({0, 0, 0});
    transform()->SetRotation(engine::Quaternion::identity());
}

// The arguments are x then y, which measures the angle clockwise from up: (1, 0) gives 90, and the
// negated value turns the sprite to the right. A zero vector gives 0, facing up.
void PiggyInTheMiddle_RedGhost::Face(Vector2 direction) {
    RotatioZ = std::atan2(direction.x, direction.y) * 57.29578f;
    transform()->SetEulerAngles({0, 0, -RotatioZ});
}

void PiggyInTheMiddle_RedGhost::Update() {
    const Vector2 v = Joystick ? Joystick->NormalizeJoyStickDragVector : Vector2();
    // Set on each update, so a released joystick stops the ghost at once.
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity(v * Speed);
    if (v.SqrMagnitude() < 1e-10f) {
        // Standing: its standing look, its heading kept.
        IsCanRunAnimation = false;
        CanStartCoroutine = true;
        if (SelfSpriteRenderer) SelfSpriteRenderer->SetSprite(FrameAt(MoveRedAnimationList, 1));
        return;
    }
    Face(v);
    IsCanRunAnimation = true;
    // CanStartCoroutine closes once the animation has started and opens again on standing; without
    // it each moving frame would start another loop.
    if (CanStartCoroutine) {
        StartCoroutine(RunAnimation(0.1f));
        CanStartCoroutine = false;
    }
}

engine::Routine PiggyInTheMiddle_RedGhost::RunAnimation(float step) {
    while (IsCanRunAnimation) {
        co_await engine::Wait(step);
        // The ghost may have stopped during the wait; a late running frame would then replace the
        // standing look.
        if (!IsCanRunAnimation) break;
        if (SelfSpriteRenderer)
            SelfSpriteRenderer->SetSprite(NextFrame(MoveRedAnimationList, IndexRedImage));
    }
}

// ---- the blue ghost ----

void PiggyInTheMiddle_BlueGhost::Start() {
    RedStart();
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &PiggyInTheMiddle_BlueGhost::OnStartCountdown);
}

// The two target events matter to the self-steering ghost alone, so a two-player match leaves them
// unbound.
void PiggyInTheMiddle_BlueGhost::OnStartCountdown() {
    if (GameConfig::IsPVPMode()) return;
    if (auto* gm = Manager()) {
        subs_.Add(gm->SetTargetPosition, this, &PiggyInTheMiddle_BlueGhost::GetTargetPosition);
        subs_.Add(gm->SetTargetBall, this, &PiggyInTheMiddle_BlueGhost::SetTargetBall);
    }
    // BotUpdate raises the speed only while it is below 1.5, the inherited value, so without this
    // line the ghost would start at full speed.
    Speed = 1;
}

// The two seconds count from the moment the object is enabled. BotUpdate does nothing until
// BotMove sets the flag, and this class does not clear it afterwards.
void PiggyInTheMiddle_BlueGhost::OnEnable() {
    if (!GameConfig::IsPVPMode()) StartCoroutine(BotMove(2));
}

engine::Routine PiggyInTheMiddle_BlueGhost::BotMove(float seconds) {
    co_await engine::Wait(seconds);
    IsBotCanMove = true;
}

// Turns the chase from the ball to a fixed point; SetTargetBall turns it back.
void PiggyInTheMiddle_BlueGhost::GetTargetPosition(Vector2 targetPosition) {
    IsBallTarget = false;
    TargetPosition = targetPosition;
}

void PiggyInTheMiddle_BlueGhost::SetTargetBall() {
    IsBallTarget = true;
}

void PiggyInTheMiddle_BlueGhost::Update() {
    if (GameConfig::IsPVPMode())
        PiggyInTheMiddle_RedGhost::Update();
    else
        BotUpdate();
}

void PiggyInTheMiddle_BlueGhost::BotUpdate() {
    if (!IsBotCanMove) return;
    // From 1 to 1.5 units a second over five seconds.
    if (Speed < 1.5f) Speed += engine::Time::DeltaTime() / 10;
    const engine::Vector3 self = transform()->Position();
    // The last given point also serves when no Ball is set.
    Vector2 target = TargetPosition;
    if (IsBallTarget && Ball) target = Vector2(Ball->transform()->Position());
    TargetDirection = target - Vector2(self.x, self.y);
    const float length = TargetDirection.Magnitude();
    if (SelfRigidbody2D)
        SelfRigidbody2D->SetVelocity(length > 1e-5f ? TargetDirection / length * Speed : Vector2());
    Face(TargetDirection);
    // Started on the first moving update and left running: the standing branch that clears
    // IsCanRunAnimation belongs to the joystick's Update, which is not used against the bot.
    if (IsCanStartCoroutine) {
        IsCanRunAnimation = true;
        StartCoroutine(RunAnimation(0.1f));
        IsCanStartCoroutine = false;
    }
}

}  // namespace games
