/*
 * Runs the car match from first move to result: driving and bot decisions, the count of cars left,
 * and the walls. The manager's events connect the parts. OnNewGame(true) lets cars move, a car
 * touching a hazard raises OnReduceCarRemaning, and the counter turns that into a result and
 * raises OnNewGame(false). A bot's two coroutines only set flags and directions; Update reads them
 * each frame and lets fleeing win over chasing, and chasing over wandering.
 */
#include "challenges/gromax/level_4.h"

#include <cmath>

#include "engine/format.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/time.h"
#include "framework/sound_manager.h"
#include "games/common/contact_names.h"
#include "games/common/joystick.h"

namespace challenges {

using engine::Vector2;
using Manager4 = GromaxChallenge_Level_4_GameManager;
using Car4 = GromaxChallenge_Level_4_Car;

// World units: at an aspect of 0.5, x lies within 2.5 of the centre and y within 5. Drawing y
// first would change the spots a seeded run gives.
Vector2 RandomArenaSpot() {
    const float halfWidth = 5 * engine::Screen::Aspect();
    const float x = engine::Random::Range(-halfWidth, halfWidth);
    const float y = engine::Random::Range(-5.0f, 5.0f);
    return {x, y};
}

// ---- cars ------------------------------------------------------------------------------

void Car4::Start() {
    if (!SelfRectTransform) SelfRectTransform = gameObject()->rectTransform();
    if (!SelfRigidbody2D) SelfRigidbody2D = GetComponent<engine::Rigidbody2D>();
    manager_ = Manager4::Of(this);
    if (manager_) subs_.Add(manager_->OnNewGame, this, &Car4::OnNewGame);
    // The player's car stops here, so it gets no warnings and runs no timelines.
    if (IsPlayer) return;
    if (manager_)
        subs_.Add(manager_->OnGetWarningZonePosition, this, &Car4::OnGetWarningZonePosition);
    IsCanSetRotation = true;
    IsCanRandomMove = true;
    IsCanTargetPlayer = true;
    // The bots' timelines run from the level's creation, not from its start.
    StartCoroutine(RandomMove(1));
    // Waits 8 seconds, then chases for 3: from 8 to 11, from 19 to 22 and so on.
    StartCoroutine(TargetPlayer(8));
    if (SelfRigidbody2D) SelfRigidbody2D->SetMass(0.5f);
}

Vector2 Car4::WorldPosition() const {
    const engine::Vector3 p = transform()->Position();
    return {p.x, p.y};
}

// The length of `direction` scales the speed: a unit vector at 300 moves 5 units in a 1/60-second
// frame, and zero stands still.
void Car4::Drive(Vector2 direction) {
    const Vector2 at = SelfRectTransform->AnchoredPosition();
    SelfRectTransform->SetAnchoredPosition(at + direction * (Speed * engine::Time::DeltaTime()));
}

// With x passed first, atan2 gives the clockwise angle from up: (1, 0) gives 90, applied as -90. A
// turn still running is killed, or it would go on overwriting this angle.
void Car4::TurnNow(Vector2 v) {
    RotationZ = std::atan2(v.x, v.y) * 180.0f / 3.14159265f;
    turn_.Kill();
    transform()->SetLocalEulerAngles({0, 0, -RotationZ});
}

// Call it once per turn, not each frame, since each call starts a new tween; IsCanSetRotation sees
// to that.
void Car4::TurnSmoothly(Vector2 v) {
    RotationZ = std::atan2(v.x, v.y) * 180.0f / 3.14159265f;
    turn_ = engine::Tween::LocalRotate(transform(), {0, 0, -RotationZ}, 0.2f);
}

void Car4::Update() {
    if (!StartGame || out_) return;
    if (IsPlayer) {
        const Vector2 v = JoyStick ? JoyStick->NormalizeJoyStickDragVector : Vector2{0, 0};
        Drive(v);
        // A resting joystick keeps the last heading; turning to a zero vector would snap the car
        // upright.
        if (v.SqrMagnitude() >= 1e-10f) {
            PlayMoveSound();
            TurnNow(v);
        }
        if (PlayerName) {
            const Vector2 at = SelfRectTransform->AnchoredPosition();
            PlayerName->SetAnchoredPosition({at.x, at.y + 140});
        }
        return;
    }
    if (IsSpawnWarningZone) {
        GetOffWarningZoneDirection = WorldPosition() - WarningZonePosition;
        const Vector2 away = games::FixedJoystick::Normalized(GetOffWarningZoneDirection);
        Drive(away);
        if (IsCanSetRotation) {
            TurnSmoothly(away);
            IsCanSetRotation = false;
        }
        // A spot announced 3 units away is fled until the gap is 4; one already farther off costs
        // a single frame of fleeing.
        if ((WorldPosition() - WarningZonePosition).Magnitude() >= 4) IsSpawnWarningZone = false;
        return;
    }
    // With the player's car gone there is nothing to chase: the bot wanders instead.
    engine::GameObject* player = PlayerRectTransform.Get();
    if (IsTargetPlayer && player) {
        const engine::Vector3 p = player->transform()->Position();
        PlayerDirection = Vector2{p.x, p.y} - WorldPosition();
        const Vector2 toward = games::FixedJoystick::Normalized(PlayerDirection);
        Drive(toward);
        if (toward.SqrMagnitude() > 0) TurnNow(toward);
        return;
    }
    // The direction was fixed when the point was picked, so the car drives straight on past it
    // until the next pick.
    const Vector2 toward = games::FixedJoystick::Normalized(PointDirection);
    Drive(toward);
    if (IsCanSetRotation) {
        if (toward.SqrMagnitude() > 0) TurnSmoothly(toward);
        IsCanSetRotation = false;
    }
}

engine::Routine Car4::RandomMove(float seconds) {
    while (IsCanRandomMove) {
        PointPosition = RandomArenaSpot();
        PointDirection = PointPosition - WorldPosition();
        IsCanSetRotation = true;
        co_await engine::Wait(seconds);
    }
}

engine::Routine Car4::TargetPlayer(float seconds) {
    while (IsCanTargetPlayer) {
        co_await engine::Wait(seconds);
        IsTargetPlayer = true;
        co_await engine::Wait(3);
        IsTargetPlayer = false;
    }
}

void Car4::PlayMoveSound() {
    const float now = engine::Time::RealtimeSinceStartup();
    // At most one sound per 0.25 second; the initial -1000 lets the first play at once.
    if (now - LastTimePlayFootStepSound < FootStepSoundLength) return;
    if (auto* s = framework::SoundManager::Instance(); s && Move) s->PlayEffect(Move, 1, 1, -1, "");
    LastTimePlayFootStepSound = now;
}

void Car4::OnGetWarningZonePosition(Vector2 at) {
    WarningZonePosition = at;
    IsSpawnWarningZone = true;
}

void Car4::OnTriggerEnter2D(engine::Collider2D* other) {
    if (out_) return;  // two hazards in one step put a car out once
    if (!games::NameHas(other, "WarningZone") && !games::NameHas(other, "BombZone")) return;
    // Set before the event, so listeners already see IsOut() as true.
    out_ = true;
    StartGame = false;
    if (manager_) manager_->OnReduceCarRemaning.Raise(IsPlayer);
    engine::Destroy(gameObject());
}

// ---- the remaining counter -------------------------------------------------------------

void GromaxChallenge_Level_4_CarRemaning::Start() {
    manager_ = Manager4::Of(this);
    if (manager_)
        subs_.Add(manager_->OnReduceCarRemaning, this,
                  &GromaxChallenge_Level_4_CarRemaning::OnReduceCarRemaning);
}

void GromaxChallenge_Level_4_CarRemaning::OnReduceCarRemaning(bool isPlayer) {
    if (!CanSetReduceCarRemaning) return;
    --CarRemaning;
    if (CarRemaningText) CarRemaningText->SetText(engine::Format("{0}/3", CarRemaning));
    // From 5, the first bot out leaves 4 and play goes on; the second leaves 3 and wins. The
    // player's car ends it at any count.
    if (!isPlayer && CarRemaning > 3) return;
    // Closed before the result goes out, so cars lost later change neither count nor outcome.
    CanSetReduceCarRemaning = false;
    RaiseLevelResultOnce(this, ended_, WinOrLose(!isPlayer));
    // After the result: every car stops and the hazard schedule ends.
    if (manager_) manager_->OnNewGame.Raise(false);
}

// ---- walls -----------------------------------------------------------------------------

void GromaxChallenge_Level_4_FitBorder::Start() {
    // Read once, so the walls keep the places they get here. At an aspect of 0.5 the side walls
    // stand at -3 and 3.
    Ratio = engine::Screen::Aspect();
    auto place = [](engine::GameObject* wall, float x, float y) {
        if (!wall) return;
        const engine::Vector3 p = wall->transform()->Position();
        wall->transform()->SetPosition({x, y, p.z});
    };
    place(LeftBorder, -5 * Ratio - 0.5f, 0);
    place(RightBorder, 5 * Ratio + 0.5f, 0);
    place(TopBorder, 0, 5.5f);
    place(BottomBorder, 0, -5.5f);
}

}  // namespace challenges
