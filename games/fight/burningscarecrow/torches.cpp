/*
 * Turns swipes into torch flights and brings spent torches back. Touch events from a torch's half
 * gather timed samples, the release turns them into a direction and sets IsMove, and Update then
 * moves the torch frame by frame, raising an event with its transform after each step. The referee
 * reads the same flags, hides torches through DeSpawn at the edge or on meeting, and enables them
 * again after a second, which makes OnEnable start the wait for readiness. Its Start has to run
 * while both torches still rest, because the positions read there are where they return.
 */
#include "games/fight/burningscarecrow/torches.h"

#include "engine/input.h"
#include "engine/time.h"
#include "framework/sound_manager.h"
#include "framework/touch_controller.h"
#include "games/common/flick.h"
#include "games/fight/burningscarecrow/match.h"

namespace games {

using engine::Vector2;
using engine::Vector3;

namespace {
BurningScareCrow_GameManagerScript* Manager() {
    return BurningScareCrow_GameManagerScript::Instance();
}
// With no manager the match counts as not over, so a returning torch can still become ready.
bool MatchOver() {
    auto* gm = Manager();
    return gm && gm->IsGameOver();
}
}  // namespace

// ---- the torch -------------------------------------------------------------------------

void BurningScareCrow_ControllerScript::Start() {
    StartCoroutine(StartRoutine());
}

engine::Routine BurningScareCrow_ControllerScript::StartRoutine() {
    if (auto* gm = Manager()) subs_.Add(gm->OnStartGame, this, &BurningScareCrow_ControllerScript::OnStartGame);
    co_await engine::NextFrame();
}

void BurningScareCrow_ControllerScript::OnStartGame(bool isStartGame) {
    IsStartGame = isStartGame;
    IsCanControll = true;
}

// The child's own active flag is tested, not the torch's, so hiding the whole torch does not stop
// the sampling by itself.
bool BurningScareCrow_ControllerScript::TakesSamples() const {
    if (IsMove) return false;
    if (!IsCanControll) {
        const engine::Transform* t = transform();
        if (t->ChildCount() > 0 && !t->GetChild(0)->gameObject()->ActiveSelf()) return false;
    }
    return true;
}

void BurningScareCrow_ControllerScript::OnStartTouching(Vector2 touchPos) {
    if (!TakesSamples()) return;
    TouchDataList.clear();
    TouchDataList.emplace_back(touchPos, engine::Time::RealtimeSinceStartup());
}

void BurningScareCrow_ControllerScript::OnTouching(Vector2 touchPos) {
    if (!TakesSamples()) return;
    TouchDataList.emplace_back(touchPos, engine::Time::RealtimeSinceStartup());
}

// Readiness is the only gate here: a throw clears it, so a second release in flight cannot change
// Direction. The samples stay in the list until the next accepted touch start.
void BurningScareCrow_ControllerScript::OnStopTouching() {
    if (!IsCanControll) return;
    Direction = FlickDirection(TouchDataList, MinDragTime);
    if (Direction.SqrMagnitude() < 1e-10f) return;  // a tap: the torch stays ready
    IsCanControll = false;
    IsMove = true;
    PlayThrowSound();
}

void BurningScareCrow_ControllerScript::PlayThrowSound() {
    framework::PlaySoundEffect(ThrowTorchSound);
}

void BurningScareCrow_ControllerScript::Update() {
    if (IsStartGame && IsMove) Move();
}

// Direction has length one, so the step alone sets the pace: at 60 frames a second, 1400 / 60 is
// about 23.3 canvas units a frame, however long the swipe was. The z is kept.
void BurningScareCrow_ControllerScript::Move() {
    const float step = Speed * engine::Time::DeltaTime();
    Vector3 p = transform()->LocalPosition();
    transform()->SetLocalPosition({p.x + Direction.x * step, p.y + Direction.y * step, p.z});
    RotateTorch();
}

void BurningScareCrow_ControllerScript::RotateTorch() {
    Vector3 e = transform()->LocalEulerAngles();
    transform()->SetLocalEulerAngles({e.x, e.y, e.z + RotateAngle * engine::Time::DeltaTime()});
}

// The flags are reset before the object goes inactive, so the next OnEnable finds a torch at rest.
// DeSpawnBoss comes first and may clear IsStartGame, which OnEnable reads.
void BurningScareCrow_ControllerScript::DeSpawn() {
    DeSpawnBoss();
    IsMove = false;
    gameObject()->SetActive(false);
}

// Enabling before the game starts does nothing, as OnStartGame gives the first readiness.
void BurningScareCrow_ControllerScript::OnEnable() {
    if (IsStartGame && !MatchOver()) StartCoroutine(CanControll());
}

// If the torch is hidden again within the 0.1 s, this wait ends with it and the next OnEnable
// starts a new one.
engine::Routine BurningScareCrow_ControllerScript::CanControll() {
    co_await engine::Wait(0.1f);
    IsCanControll = true;
}

// ---- the red torch ---------------------------------------------------------------------

engine::Routine BurningScareCrow_PlayerScript::StartRoutine() {
    if (auto* touch = framework::TouchController::Instance()) {
        subs_.Add(touch->OnStartTouching_RedSide, this, &BurningScareCrow_PlayerScript::OnStartTouching);
        subs_.Add(touch->OnTouching_RedSide, this, &BurningScareCrow_PlayerScript::OnTouching);
        subs_.Add(touch->OnStopTouching_RedSide, this, &BurningScareCrow_PlayerScript::OnStopTouching);
    }
    // The base routine subscribes to the game's start before its own one-frame wait. With the
    // frame after it, the torch announces itself only once other objects have had time to
    // subscribe.
    co_await BurningScareCrow_ControllerScript::StartRoutine();
    co_await engine::NextFrame();
    if (auto* gm = Manager()) gm->OnSetPlayer.Raise(this);
    const Vector3 at = transform()->Position();
    FirstPos = {at.x, at.y};
}

void BurningScareCrow_PlayerScript::Move() {
    BurningScareCrow_ControllerScript::Move();
    if (auto* gm = Manager()) gm->OnCheckBlueCrowPos.Raise(transform());
}

// ---- the blue torch in a two-player match ----------------------------------------------

engine::Routine BurningScareCrow_BossScript::StartRoutine() {
    // The touches are subscribed in both modes; the mode is tested at the release, so against the
    // bot samples gather but throw nothing.
    if (auto* touch = framework::TouchController::Instance()) {
        subs_.Add(touch->OnStartTouching_BlueSide, this, &BurningScareCrow_BossScript::OnStartTouching);
        subs_.Add(touch->OnTouching_BlueSide, this, &BurningScareCrow_BossScript::OnTouching);
        subs_.Add(touch->OnStopTouching_BlueSide, this, &BurningScareCrow_BossScript::OnStopTouching);
    }
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnLoadRedCrowPos, this, &BurningScareCrow_BossScript::OnLoadRedCrowPos);
        subs_.Add(gm->OnRemoveRedCrowPos, this, &BurningScareCrow_BossScript::OnRemoveRedCrowPos);
    }
    co_await BurningScareCrow_ControllerScript::StartRoutine();
    co_await engine::NextFrame();
    if (auto* gm = Manager()) gm->OnSetBoss.Raise(this);
    const Vector3 at = transform()->Position();
    FirstPos = {at.x, at.y};
}

void BurningScareCrow_BossScript::OnStopTouching() {
    if (framework::GameConfig::IsPVPMode()) BurningScareCrow_ControllerScript::OnStopTouching();
}

// The position is raised after the step, so listeners test where the torch is now.
void BurningScareCrow_BossScript::Move() {
    BurningScareCrow_ControllerScript::Move();
    if (auto* gm = Manager()) gm->OnCheckRedCrowPos.Raise(transform());
}

void BurningScareCrow_BossScript::Update() {
    if (framework::GameConfig::IsPVPMode())
        BurningScareCrow_ControllerScript::Update();
    else
        BotUpdate();
}

void BurningScareCrow_BossScript::OnEnable() {
    if (framework::GameConfig::IsPVPMode()) {
        BurningScareCrow_ControllerScript::OnEnable();
        return;
    }
    if (IsStartGame && !MatchOver()) StartCoroutine(BossAction());
}

void BurningScareCrow_BossScript::DeSpawnBoss() {
    // With no red scarecrow left to aim at, or the match over, clearing this keeps OnEnable from
    // starting another cycle when the torch returns.
    if (RedCrowPosList.empty() || MatchOver()) IsStartGame = false;
    IsBossMove = false;
    CountTime = 0;
    Direction = {0, 0};
}

// ---- the referee -----------------------------------------------------------------------

void BurningScareCrow_CheckTorchScript::Start() {
    CheckScreen();
    // Half of one torch's width is the meeting distance between centres: a width of 200 gives 100.
    // Without the rectangle it is 0, and only coinciding centres meet.
    DistanceCollider = RedTorch ? RedTorch->Size().x * 0.5f : 0;
    if (Player) {
        const Vector3 p = Player->transform()->Position();
        FirstPosRed = {p.x, p.y};
    }
    if (Boss) {
        const Vector3 p = Boss->transform()->Position();
        FirstPosBlue = {p.x, p.y};
    }
}

void BurningScareCrow_CheckTorchScript::CheckScreen() {
    Ratio = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // The bounds are strict, so a ratio of exactly 0.5 takes the last branch. For 700 by 1000 the
    // ratio is 0.7 and the half width 0.7 * 1920 * 0.5 + 100 = 772; 1080 by 1920 gives 0.5625 and
    // the fixed 640.
    if (Ratio > 0.63f) {
        BorderWidth = Ratio * 1920 * 0.5f + 100;
        BorderHeight = 1060;
    } else if (Ratio > 0.5f) {
        BorderWidth = 640;
        BorderHeight = 1060;
    } else {
        BorderWidth = 940;
        BorderHeight = 1360;
    }
}

bool BurningScareCrow_CheckTorchScript::IsInSideScreen(engine::Transform* target) const {
    const Vector3 p = target->LocalPosition();
    return -BorderWidth < p.x && p.x < BorderWidth && -BorderHeight < p.y && p.y < BorderHeight;
}

void BurningScareCrow_CheckTorchScript::CheckDistance() {
    const Vector3 a = Player->transform()->LocalPosition(), b = Boss->transform()->LocalPosition();
    const float d2 = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
    // Squares are compared to avoid a root, and a distance exactly equal to the limit is a
    // meeting. Neither torch's active flag is asked, so a hidden one still counts where it
    // vanished.
    if (d2 > DistanceCollider * DistanceCollider) return;
    Player->DeSpawn();
    Boss->DeSpawn();
    framework::PlaySoundEffect(CollisionWithOpponentSound);
}

void BurningScareCrow_CheckTorchScript::Update() {
    if (!Player || !Boss) return;
    // Two resting torches are not tested at all. Red's edge comes first and excludes the rest:
    // while red lies outside, even hidden, blue gets neither an edge test nor a meeting until red
    // is put back.
    if (Player->IsMove || Boss->IsMove || Boss->IsBossMove) {
        if (!IsInSideScreen(Player->transform()))
            Player->DeSpawn();
        else if (IsInSideScreen(Boss->transform()))
            CheckDistance();
        else
            Boss->DeSpawn();
    }
    const float dt = engine::Time::DeltaTime();
    // This runs after the tests above, so a torch hidden this frame already counts this frame's
    // time. The two counters are separate, and each returns to 0 once its torch is back.
    if (!Player->gameObject()->ActiveSelf()) {
        CountTimeRed += dt;
        if (CountTimeRed >= 1) {
            SpawnRedTorch();
            CountTimeRed = 0;
        }
    }
    if (!Boss->gameObject()->ActiveSelf()) {
        CountTimeBlue += dt;
        if (CountTimeBlue >= 1) {
            SpawnBlueTorch();
            CountTimeBlue = 0;
        }
    }
}

void BurningScareCrow_CheckTorchScript::PutBack(BurningScareCrow_ControllerScript* torch, Vector2 at) {
    engine::Transform* t = torch->transform();
    // At its start place on the canvas's plane, upright.
    t->SetPosition({at.x, at.y, t->Position().z});
    t->SetRotation(engine::Quaternion());
    // Enabled last, so OnEnable runs with the torch already in place and its spin undone.
    torch->gameObject()->SetActive(true);
}

void BurningScareCrow_CheckTorchScript::SpawnRedTorch() {
    PutBack(Player, FirstPosRed);
}

void BurningScareCrow_CheckTorchScript::SpawnBlueTorch() {
    PutBack(Boss, FirstPosBlue);
}

}  // namespace games
