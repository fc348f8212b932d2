/*
 * Moves both dinosaurs by setting their bodies' velocity each frame, from a joystick or from the
 * bot's choice of fleeing, chasing or wandering. Touching a warning zone reports the death to the
 * manager, zeroes Speed and removes the collider. The manager's OnRedDie event then starts a timed
 * return that puts back place, collider, pictures and speed. The blue side reuses the red side's
 * code and adds the bot, whose routines only set flags and directions that its frame update reads.
 * The end of the game freezes both.
 */
#include "games/chase/meteorfall/dinosaurs.h"

#include <cmath>

#include "engine/input.h"
#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "framework/sound_manager.h"
#include "games/chase/meteorfall/game_manager.h"
#include "games/chase/meteorfall/zones.h"
#include "games/common/contact_names.h"
#include "games/common/frame_loop.h"
#include "games/common/side_walls.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::GameConfig;

namespace {
MeteorFall_GameManager* Manager() {
    return MeteorFall_GameManager::Instance();
}
// Degrees clockwise from straight up.
float Heading(Vector2 d) {
    // With x as the first argument the angle starts at the y axis and grows clockwise: (1, 0)
    // gives 90 and (0, -1) gives 180. Callers negate it for the z rotation.
    return std::atan2(d.x, d.y) * engine::Mathf::Rad2Deg;
}
Vector2 Unit(Vector2 d) {
    const float m = d.Magnitude();
    // A vector of almost no length gives zero rather than a division by zero, so a bot standing on
    // its target gets no velocity.
    return m > 1e-5f ? d / m : Vector2(0, 0);
}
}  // namespace

// ---- joysticks --------------------------------------------------------------------------

MeteorFall_RedJoyStick::MeteorFall_RedJoyStick() {
    StartRegion = DragRegion = framework::TouchRegionType::Red;
    BindAt = JoystickBindTime::FirstStart;
}

void MeteorFall_RedJoyStick::Start() {
    MeteorFall_JoyStick::Start();
    if (auto* gm = Manager()) {
        gameSubs_.Add(gm->OnJoyStick, this, &MeteorFall_RedJoyStick::OnJoyStick);
        gameSubs_.Add(gm->OnEndGame, this, &MeteorFall_RedJoyStick::OnEndGame);
    }
}

MeteorFall_BlueJoyStick::MeteorFall_BlueJoyStick() {
    StartRegion = DragRegion = framework::TouchRegionType::Blue;
    BindAt = JoystickBindTime::StartCountdown;
    HideInBotMode = true;
}

void MeteorFall_BlueJoyStick::Start() {
    MeteorFall_JoyStick::Start();
    if (auto* hub = framework::Hub())
        countdownSubs_.Add(hub->OnStartCountdown, this,
                           &MeteorFall_BlueJoyStick::OnStartingCountdown);
}

void MeteorFall_BlueJoyStick::OnStartingCountdown() {
    if (!GameConfig::IsPVPMode()) return;
    auto* gm = Manager();
    if (!gm) return;
    // Each countdown wires the events afresh; without the clearing, a second countdown would leave
    // every handler subscribed twice.
    gameSubs_.Clear();
    gameSubs_.Add(gm->OnJoyStick, this, &MeteorFall_BlueJoyStick::OnJoyStick);
    gameSubs_.Add(gm->OnEndGame, this, &MeteorFall_BlueJoyStick::OnEndGame);
}

// ---- MeteorFall_Red ---------------------------------------------------------------------

void MeteorFall_Red::Start() {
    // Taken before any death can set Speed to 0, since ReturnAfterHit restores the speed from this
    // copy.
    speed_ = Speed;
    if (auto* gm = Manager()) {
        // Both handlers are virtual, so for the blue dinosaur these same subscriptions run its
        // overrides.
        subs_.Add(gm->OnRedDie, this, &MeteorFall_Red::OnRedDie);
        subs_.Add(gm->OnEndGame, this, &MeteorFall_Red::OnEndGame);
    }
}

void MeteorFall_Red::OnDestroy() {
    subs_.Clear();
}

Vector2 MeteorFall_Red::Position() const {
    const Vector3 p = transform()->Position();
    return {p.x, p.y};
}

void MeteorFall_Red::Update() {
    SteerByJoystick();
}

void MeteorFall_Red::SteerByJoystick() {
    const Vector2 v = JoyStick ? JoyStick->NormalizeJoyStickDragVector : Vector2();
    // Comes before the dead check on purpose: death sets Speed to 0, so this line is what stops a
    // dead body even while its stick is pushed.
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity(v * Speed);
    if (IsDead) {
        ShowDead();
        return;
    }
    // The limit is on the squared length, so it means a drag shorter than 0.00001. Returning here
    // skips FaceNow, and the dinosaur keeps its last heading.
    if (v.SqrMagnitude() < 1e-10f) {
        // The running animation ends at its next step.
        IsCanRunAnimation = false;
        CheckCoroutine = false;
        return;
    }
    FaceNow(v);
    IsCanRunAnimation = true;
    StartWalking(kStepTime);
}

// Called every frame while dead, not just once: the walking routine may still show one last frame
// after the death, and the next call covers it.
void MeteorFall_Red::ShowDead() {
    if (BodySpriteRenderer) BodySpriteRenderer->SetSprite(DeadSprite);
    if (HeadSpriteRenderer) HeadSpriteRenderer->SetSprite(nullptr);
}

void MeteorFall_Red::StartWalking(float seconds) {
    // A joystick pushed again before the last animation reached its next step lets that
    // one go on.
    if (!IsWalking()) walk_ = StartCoroutine(MoveAnimation(seconds));
    CheckCoroutine = true;
}

// The flag is read only between waits, so clearing it still lets the frame already waited for
// appear, up to `seconds` later.
engine::Routine MeteorFall_Red::MoveAnimation(float seconds) {
    while (IsCanRunAnimation) {
        co_await engine::Wait(seconds);
        if (BodySpriteRenderer)
            if (engine::SpritePtr frame = NextFrame(MoveRedAnimationList, IndexRedSpriteRenderer))
                BodySpriteRenderer->SetSprite(frame);
    }
}

// A turn left running would go on rotating the transform and override the heading set here.
void MeteorFall_Red::FaceNow(Vector2 d) {
    if (turn_.IsActive()) turn_.Kill();
    RotatioZ = Heading(d);
    transform()->SetEulerAngles({0, 0, -RotatioZ});
}

void MeteorFall_Red::TellZone(engine::Collider2D* zone) {
    if (auto* z = zone->gameObject()->GetComponent<MeteorFall_WarningZone>())
        z->OnDinosaurEnter(gameObject());
}

void MeteorFall_Red::DropCollider() {
    if (SelfCircleCollider2D) engine::Destroy(SelfCircleCollider2D);
    SelfCircleCollider2D = nullptr;
}

void MeteorFall_Red::RestoreCollider() {
    // The null pointer left by DropCollider is the sign that a collider is due; a dinosaur that
    // still has one never gets a second.
    if (SelfCircleCollider2D) return;
    SelfCircleCollider2D = gameObject()->AddComponent<engine::CircleCollider2D>();
    SelfCircleCollider2D->SetRadius(kBodyRadius);
}

void MeteorFall_Red::OnTriggerEnter2D(engine::Collider2D* other) {
    // Two zones touched together cost one life: the first contact sets IsDead and the second stops
    // here.
    if (IsDead || frozen_ || !NameHas(other, "WarningZone")) return;
    auto* gm = Manager();
    if (gm && gm->IsMatchOver()) return;
    TellZone(other);
    DropCollider();
    // The argument names the side that was hit: true here, false in the blue override.
    if (gm) gm->SetScore(true);
    Speed = 0;
    IsDead = true;
    IsCanRunAnimation = false;
}

void MeteorFall_Red::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    // Both dinosaurs run this handler for the same bump, but only the one that met "Blue" plays
    // the sound, so it is heard once.
    if (other && other->name() == "Blue") framework::PlaySoundEffect(CollisionWithDinosaur);
}

void MeteorFall_Red::OnRedDie(bool isRedDie) {
    // Both sides hear every death. With false, red compares false to true and ignores it, while
    // blue compares false to false and returns.
    if (isRedDie == IsRedSide()) StartCoroutine(ReturnAfterHit());
}

// Everything after the wait runs in one go, so no Update sees a half-returned dinosaur.
// ResetPosition is virtual, and in a bot match it also restarts the blue side's routines.
engine::Routine MeteorFall_Red::ReturnAfterHit() {
    co_await engine::Wait(kReturnTime);
    ResetPosition();
    if (HeadSpriteRenderer) HeadSpriteRenderer->SetSprite(InitHead);
    if (BodySpriteRenderer) BodySpriteRenderer->SetSprite(InitBody);
    IsDead = false;
    Speed = speed_;
}

void MeteorFall_Red::ResetPosition() {
    if (turn_.IsActive()) turn_.Kill();
    transform()->SetPosition({0, -3.5f, 0});
    transform()->SetLocalEulerAngles({0, 0, 0});
    RestoreCollider();
}

void MeteorFall_Red::OnEndGame() {
    // A return still pending stops too: a dinosaur that died last stays dead.
    Speed = 0;
    // Nothing in this class clears the flag again, so zone contacts are ignored from here on.
    frozen_ = true;
    StopAllCoroutines();
    // The bot sets no velocity once it may not move: its body stops here, not at a wall.
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity({0, 0});
}

// ---- MeteorFall_Blue --------------------------------------------------------------------

float MeteorFall_DistanceTable::operator[](framework::BotLevel level) const {
    switch (level) {
        case framework::BotLevel::Easy:
            return Easy;
        case framework::BotLevel::Hard:
            return Hard;
        case framework::BotLevel::Normal:
            break;
    }
    return Normal;
}

void MeteorFall_Blue::Start() {
    MeteorFall_Red::Start();
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &MeteorFall_Blue::OnStartingCountdown);
}

void MeteorFall_Blue::OnDestroy() {
    botSubs_.Clear();
    MeteorFall_Red::OnDestroy();
}

void MeteorFall_Blue::OnStartingCountdown() {
    if (GameConfig::IsPVPMode()) return;
    auto* gm = Manager();
    if (!gm) return;
    // A handler left from an earlier countdown would make StartGame run twice and start two sets
    // of wander and chase routines.
    botSubs_.Clear();
    botSubs_.Add(gm->OnBotMove, this, &MeteorFall_Blue::StartGame);
    botSubs_.Add(gm->OnGetWarningZonePosition, this, &MeteorFall_Blue::OnGetWarningZoneTransform);
    if (SelfRigidbody2D) SelfRigidbody2D->SetMass(kBotMass);
}

void MeteorFall_Blue::StartGame() {
    IsBotCanMove = true;
    StartBotRoutines();
}

// The flags go up before the routines start, because each loop tests its flag first and would end
// at once. The death handler has already stopped the previous routines, so a return does not
// double them.
void MeteorFall_Blue::StartBotRoutines() {
    IsCanRandomMove = true;
    IsCanTargetPlayer = true;
    IsCanRunAnimation = true;
    StartCoroutine(RandomMove(kWanderPeriod));
    StartWalking(kStepTime);
    StartCoroutine(TargetPlayer(kChasePeriod));
}

engine::Routine MeteorFall_Blue::RandomMove(float period) {
    while (IsCanRandomMove) {
        const float halfWidth = kViewHalfHeight * engine::Screen::Aspect();
        PointPosition = {engine::Random::Range(-halfWidth, halfWidth),
                         engine::Random::Range(-kViewHalfHeight, kViewHalfHeight)};
        // The direction is fixed when the point is picked and not updated on the way. At Speed 3
        // and a period of 0.5 s the bot covers 1.5 units per point, so a far point only sets a
        // course and a near one is overrun.
        PointDirection = PointPosition - Position();
        IsCanSetRotation = true;
        co_await engine::Wait(period);
    }
}

// The wait and the chase add up: with 7.5 and 3 seconds, chases run from 7.5 to 10.5 and from 18
// to 21 seconds after the start. A death in mid-chase stops the routine with IsTargetPlayer still
// true.
engine::Routine MeteorFall_Blue::TargetPlayer(float period) {
    while (IsCanTargetPlayer) {
        co_await engine::Wait(period);
        IsTargetPlayer = true;
        co_await engine::Wait(kChaseTime);
        IsTargetPlayer = false;
    }
}

void MeteorFall_Blue::OnGetWarningZoneTransform(Vector2 position) {
    WarningZonePosition = position;
    IsSpawnWarningZone = true;
}

void MeteorFall_Blue::Update() {
    if (GameConfig::IsPVPMode()) {
        SteerByJoystick();
        return;
    }
    BotUpdate();
}

// Fleeing outranks chasing, and chasing outranks wandering. While dead, Speed is 0, so whichever
// branch runs gives no velocity.
void MeteorFall_Blue::BotUpdate() {
    if (IsDead) ShowDead();
    if (!IsBotCanMove) return;
    const Vector2 at = Position();
    Vector2 velocity;
    if (IsSpawnWarningZone) {
        const Vector2 d = at - WarningZonePosition;
        GetOffWarningZoneDirection = d;
        velocity = Unit(d) * Speed;
        if (IsCanSetRotation) TurnTowards(d);
        // At the Normal distance of 3, a bot 2 units from the centre keeps running straight away
        // from it, and the frame that finds it at 3 or more ends the flight; the next frame chases
        // or wanders.
        if (Vector2::Distance(WarningZonePosition, at) >=
            DistanceWarningZone[GameConfig::BotLevel()])
            IsSpawnWarningZone = false;
    } else if (IsTargetPlayer && Red) {
        const Vector2 d = Red->Position() - at;
        PlayerDirection = d;
        velocity = Unit(d) * Speed;
        // The target moves, so the chase turns every frame at once instead of using the slower
        // turn, which aims at one fixed heading.
        FaceNow(d);
    } else {
        velocity = Unit(PointDirection) * Speed;
        if (IsCanSetRotation) TurnTowards(PointDirection);
    }
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity(velocity);
}

void MeteorFall_Blue::TurnTowards(Vector2 d) {
    RotatioZ = Heading(d);
    if (turn_.IsActive()) turn_.Kill();
    turn_ =
        engine::Tween::Rotate(transform(), {0, 0, -RotatioZ}, kTurnTime).SetTarget(gameObject());
    // Lowered until RandomMove raises it at its next point; otherwise each frame would restart the
    // 0.2 second turn before it got anywhere.
    IsCanSetRotation = false;
}

void MeteorFall_Blue::OnTriggerEnter2D(engine::Collider2D* other) {
    if (IsDead || frozen_ || !NameHas(other, "WarningZone")) return;
    auto* gm = Manager();
    if (gm && gm->IsMatchOver()) return;
    TellZone(other);
    // Done before SetScore, so a return routine started during that call is not stopped along with
    // the bot's own.
    StopAllCoroutines();
    DropCollider();
    if (gm) gm->SetScore(false);
    Speed = 0;
    IsCanRandomMove = false;
    IsCanTargetPlayer = false;
    IsCanRunAnimation = false;
    IsDead = true;
}

void MeteorFall_Blue::OnRedDie(bool isRedDie) {
    MeteorFall_Red::OnRedDie(isRedDie);
}

void MeteorFall_Blue::ResetPosition() {
    if (turn_.IsActive()) turn_.Kill();
    transform()->SetPosition({0, 3.5f, 0});
    // Blue starts at the top, so half a turn makes it face down the board towards red.
    transform()->SetLocalEulerAngles({0, 0, 180});
    RestoreCollider();
    if (GameConfig::IsPVPMode()) return;
    // The chase or flight under way when it died goes on.
    IsCanSetRotation = true;
    StartBotRoutines();
}

void MeteorFall_Blue::OnEndGame() {
    MeteorFall_Red::OnEndGame();
    // From now on BotUpdate returns before setting a velocity, so the zero set by the base handler
    // stands.
    if (!GameConfig::IsPVPMode()) IsBotCanMove = false;
}

}  // namespace games
