/*
 * Runs the two mice, by joystick or by the bot's dice, and lets them eat, be stunned and stop.
 * During play Update sets the body's velocity and then calls EatTest, which reports a reached
 * cheese through the manager's events; the cheese itself adds the point and asks for its
 * successor. The walking and stun pictures are coroutines that loop while their flags are up, and
 * OnEndGame stops them along with the body.
 */
#include "games/chase/cheesecatcher/mice.h"

#include <cmath>

#include "engine/input.h"
#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/sound_manager.h"
#include "games/chase/cheesecatcher/game_manager.h"
#include "games/common/contact_names.h"
#include "games/common/frame_loop.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::GameConfig;

namespace {
CheeseCatcher_GameManager* Manager() {
    return CheeseCatcher_GameManager::Instance();
}
Vector2 Unit(Vector2 d) {
    const float m = d.Magnitude();
    return m > 1e-5f ? d / m : Vector2(0, 0);
}
Vector2 LocalFlat(const engine::GameObject* go) {
    const Vector3 p = go->transform()->LocalPosition();
    return {p.x, p.y};
}
}  // namespace

// ---- joysticks --------------------------------------------------------------------------

CheeseCatcher_RedJoyStick::CheeseCatcher_RedJoyStick() {
    StartRegion = DragRegion = framework::TouchRegionType::Red;
}

void CheeseCatcher_RedJoyStick::Start() {
    CheeseCatCher_JoyStick::Start();
    if (auto* gm = Manager())
        gameSubs_.Add(gm->OnJoyStick, this, &CheeseCatcher_RedJoyStick::OnJoyStick);
}

CheeseCatcher_BlueJoyStick::CheeseCatcher_BlueJoyStick() {
    StartRegion = DragRegion = framework::TouchRegionType::Blue;
}

void CheeseCatcher_BlueJoyStick::Start() {
    CheeseCatCher_JoyStick::Start();
    if (auto* hub = framework::Hub())
        countdownSubs_.Add(hub->OnStartCountdown, this,
                           &CheeseCatcher_BlueJoyStick::OnStartingCountdown);
}

void CheeseCatcher_BlueJoyStick::OnStartingCountdown() {
    if (!GameConfig::IsPVPMode()) return;
    // Dropping the earlier subscription first keeps a second countdown from adding the handler
    // twice; against the bot the method has already returned without subscribing.
    gameSubs_.Clear();
    if (auto* gm = Manager())
        gameSubs_.Add(gm->OnJoyStick, this, &CheeseCatcher_BlueJoyStick::OnJoyStick);
}

// ---- both mice --------------------------------------------------------------------------

void detail::CheeseCatcherMouse::Start() {
    if (auto* gm = Manager()) subs_.Add(gm->OnEndGame, this, &CheeseCatcherMouse::OnEndGame);
}

void detail::CheeseCatcherMouse::SteerBy(const FixedJoystick* stick) {
    const Vector2 v = stick ? stick->NormalizeJoyStickDragVector : Vector2();
    if (Rigidbody2D) Rigidbody2D->SetVelocity(IsStun ? Vector2(0, 0) : v * SpeedMouse);
    if (v.SqrMagnitude() < 1e-10f) {
        IsCanRunAnimation = false;
    } else {
        // With x before y the angle counts clockwise from straight up, so a drag of (1, 0) gives
        // 90. Rotation about z counts the other way, hence the minus sign below.
        RotatioZ = std::atan2(v.x, v.y) * engine::Mathf::Rad2Deg;
        transform()->SetEulerAngles({0, 0, -RotatioZ});
        IsCanRunAnimation = true;
        KeepWalking();
    }
    EatTest();
}

void detail::CheeseCatcherMouse::KeepWalking() {
    // One loop at a time: a stick released and pushed again within kFrameTime finds the old loop
    // still waiting, and that loop carries on because the flag is up again.
    if (!IsWalking()) walk_ = StartCoroutine(MoveAnimation());
}

engine::Routine detail::CheeseCatcherMouse::MoveAnimation() {
    while (IsCanRunAnimation) {
        if (TailSpriteRenderer)
            if (engine::SpritePtr frame = NextFrame(MoveRedAnimationList, IndexRedSpriteRenderer))
                TailSpriteRenderer->SetSprite(frame);
        co_await engine::Wait(kFrameTime);
    }
}

Vector2 detail::CheeseCatcherMouse::CheesePosition(bool& present) const {
    present = ChessePos && ChessePos->transform()->ChildCount() > 0;
    if (!present) return {};
    // The container stands at the world origin: the local position is the world one.
    return LocalFlat(ChessePos->transform()->GetChild(0)->gameObject());
}

void detail::CheeseCatcherMouse::EatTest() {
    auto* gm = Manager();
    if (!gm || !gm->IsNewGame || IsEndGame || gm->IsMatchOver()) return;
    bool present = false;
    const Vector2 cheese = CheesePosition(present);
    if (!present) return;
    const Vector3 p = transform()->Position();
    if (Vector2::Distance(cheese, {p.x, p.y}) >= EatRange) return;
    // The eaten cheese leaves the field at once, so it is eaten only once.
    gm->OnEatChesse.Raise(IsRed(), IsRed() || GameConfig::IsPVPMode());
    // The next cheese is placed only after a one-second wait, so its true follows this false; in
    // the reverse order the bot would ignore a cheese lying on the field.
    gm->OnCheeseIsSpawn.Raise(false);
}

void detail::CheeseCatcherMouse::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || other->name().find("Vaccum") == std::string::npos || IsEndGame) return;
    if (PlaysSounds()) framework::PlaySoundEffect(TiggerVaccumAudio);
    // A contact during a stun does not lengthen it.
    if (!IsStun) StartCoroutine(StunFor(kStunTime));
}

engine::Routine detail::CheeseCatcherMouse::StunFor(float seconds) {
    IsStun = true;
    if (StunEf) StunEf->SetActive(true);
    if (engine::SpriteRenderer* body = Body()) body->SetSprite(Stun);
    // Must be up before StunAnimation starts, because its loop checks the flag first and would end
    // without showing a picture.
    IsCanRunAnimationStun = true;
    StartCoroutine(StunAnimation());
    co_await engine::Wait(seconds);
    EndStunLook();
}

engine::Routine detail::CheeseCatcherMouse::StunAnimation() {
    while (IsCanRunAnimationStun) {
        if (StunSpriteRenderer)
            if (engine::SpritePtr frame =
                    NextFrame(RedStunAnimationList, IndexRedStunSpriteRenderer))
                StunSpriteRenderer->SetSprite(frame);
        co_await engine::Wait(kFrameTime);
    }
}

void detail::CheeseCatcherMouse::EndStunLook() {
    IsCanRunAnimationStun = false;
    if (engine::SpriteRenderer* body = Body()) body->SetSprite(Normal);
    if (StunEf) StunEf->SetActive(false);
    IsStun = false;
}

void detail::CheeseCatcherMouse::OnEndGame(bool /*isEndGame*/) {
    IsEndGame = true;
    SpeedMouse = 0;
    IsCanRunAnimation = false;
    // This also ends a StunFor that is still waiting, so its own EndStunLook never runs. The next
    // line does that work instead, or the mouse would keep its stunned look.
    StopAllCoroutines();
    if (IsStun) EndStunLook();
    // From here on it stands still whatever its joystick shows.
    if (Rigidbody2D) {
        Rigidbody2D->SetVelocity({0, 0});
        Rigidbody2D->SetAngularVelocity(0);
    }
}

// ---- the red mouse ----------------------------------------------------------------------

void CheeseCatcher_RedMouse::Update() {
    SteerBy(JoyStickRed);
}

// ---- the blue mouse ---------------------------------------------------------------------

void CheeseCatcher_BlueMouse::Start() {
    CheeseCatcherMouse::Start();
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnStartGame, this, &CheeseCatcher_BlueMouse::OnStartGame);
        subs_.Add(gm->OnCheeseIsSpawn, this, &CheeseCatcher_BlueMouse::OnCheeseIsSpawn);
    }
}

void CheeseCatcher_BlueMouse::OnStartGame(bool isStart) {
    IsNewGame = isStart;
}

void CheeseCatcher_BlueMouse::OnCheeseIsSpawn(bool isSpawn) {
    IsCheeseSpawn = isSpawn;
}

bool CheeseCatcher_BlueMouse::PlaysSounds() const {
    return GameConfig::IsPVPMode();
}

void CheeseCatcher_BlueMouse::Update() {
    if (!IsNewGame) return;
    if (GameConfig::IsPVPMode()) {
        // SteerBy sets the heading directly, so contacts must not spin the body. Bot play skips
        // this, as BotUpdate turns the mouse through its angular velocity.
        if (Rigidbody2D) Rigidbody2D->SetFreezeRotation(true);
        SteerBy(JoyStickBlue);
        return;
    }
    if (!IsEndGame) BotUpdate();
}

// With a cheese on the field, d from 0 to 5 picks it and 6 to 9 the wander point. With none, a
// level's entry of 4 sends 0 to 3 after the red mouse and 4 to 9 to the wander point.
Vector2 CheeseCatcher_BlueMouse::BotTarget(int d, Vector2 toCheese, Vector2 toRed,
                                           Vector2 toPoint) const {
    if (IsCheeseSpawn) return d < kCheeseWeight ? toCheese : toPoint;
    return d < CorrectWeightDict[GameConfig::BotLevel()] ? toRed : toPoint;
}

void CheeseCatcher_BlueMouse::BotUpdate() {
    const Vector2 at = Rigidbody2D ? Rigidbody2D->Position() : LocalFlat(gameObject());
    bool present = false;
    const Vector2 cheese = CheesePosition(present);
    const Vector2 toCheese = present ? Unit(cheese - at) : Vector2();
    const Vector2 toRed = RedMouse ? Unit(LocalFlat(RedMouse) - at) : Vector2();
    const Vector2 toPoint = Point ? Unit(LocalFlat(Point) - at) : Vector2();
    // The dice are thrown anew each frame, so the course bends towards a weighted mix of the
    // targets.
    const Vector2 t = BotTarget(engine::Random::Range(0, 10), toCheese, toRed, toPoint);
    // Turning towards the target, faster the further it points away; running forward.
    const Vector3 up3 = transform()->Up();
    const Vector2 u{up3.x, up3.y};
    if (Rigidbody2D) {
        // For unit vectors the cross product is the sine of the angle to the target, positive to
        // the left. Facing (0, 1) with the target at (1, 0) it is -1: a clockwise turn at 700
        // degrees a second. A zero direction gives no turn, and a stun does not stop the turning.
        Rigidbody2D->SetAngularVelocity(kTurnGain * (u.x * t.y - u.y * t.x));
        Rigidbody2D->SetVelocity(IsStun ? Vector2(0, 0) : u * SpeedMouse);
    }
    IsCanRunAnimation = true;
    KeepWalking();
    EatTest();
}

// ---- the wander point -------------------------------------------------------------------

void CheeseCatcher_Point::Start() {
    Ratio = engine::Screen::Aspect();
    WayPoint = {0, 0};
    if (auto* gm = Manager()) subs_.Add(gm->OnStartGame, this, &CheeseCatcher_Point::OnStartGame);
}

Vector2 CheeseCatcher_Point::DrawWayPoint() {
    // The spots reach half a unit past each side of the screen: an aspect of 0.5 and a half height
    // of 5 give -3 to 3 across.
    const float half = kViewHalfHeight * Ratio + 0.5f;
    return {engine::Random::Range(-half, half), static_cast<float>(engine::Random::Range(-5, 5))};
}

// Taken from the destination, not the position, so it holds for the whole walk. A destination at
// (3, 0) gives 180 - 90 = 90, which faces left, towards the centre.
float CheeseCatcher_Point::Facing() const {
    return 180 - std::atan2(WayPoint.x, WayPoint.y) * engine::Mathf::Rad2Deg;
}

}  // namespace games
