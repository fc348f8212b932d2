/*
 * Moves the two riders, aims their archers and handles their shots; blue also plays the bot. Each
 * frame a rider raises its position through the manager, then aims at the other's last report. The
 * route is a coroutine that starts with OnStartGame and repeats Leg out and home. OnAttack, from a
 * button or from Bot, sets the waiting arrow's angle and starts a reload that puts the next arrow
 * on the bow. Blue reuses red's code and overrides the aim line, the arrow and its turn.
 */
#include "games/fight/yabusame/riders.h"

#include <cmath>

#include "engine/physics.h"
#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/fight/yabusame/arrows.h"
#include "games/fight/yabusame/game_manager.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;

namespace {
Yabusame_GameManager* Manager() {
    return Yabusame_GameManager::Instance();
}
Vector2 Plane(Vector3 p) {
    return {p.x, p.y};
}
}  // namespace

// ---- Yabusame_Red ------------------------------------------------------------------------

void Yabusame_Red::Start() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnStartGame, this, &Yabusame_Red::OnStartGame);
        subs_.Add(gm->OnGameOver, this, &Yabusame_Red::OnGameOver);
        subs_.Add(gm->OnCheckOpponentPos, this, &Yabusame_Red::OnCheckOpponentPos);
    }
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnExitGame, this, &Yabusame_Red::OnExitGame);
    // Taken before any ride, because each leg home returns to this point.
    StartPos = Plane(transform()->LocalPosition());
    // The first arrow goes on the bow before the rider hears shots, and the arrow hears
    // them only from its own start a frame later: the rider always sets the angle first.
    SpawnArrow();
    AddEventAttack();
}

void Yabusame_Red::AddEventAttack() {
    if (auto* gm = Manager()) attack_ = gm->OnAttack.Subscribe(this, &Yabusame_Red::SetAttack);
}

void Yabusame_Red::RemoveEventAttack() {
    attack_.Reset();
}

void Yabusame_Red::Update() {
    if (IsGameOver) return;
    if (auto* gm = Manager())
        gm->OnCheckOpponentPos.Raise(
            Side, Target ? Plane(Target->Position()) : Plane(transform()->Position()));
    CalculateAngle();
}

void Yabusame_Red::OnCheckOpponentPos(SideEnum side, Vector2 pos) {
    // Both riders hear every report, so a rider must skip its own or it would aim at itself.
    if (side != Side) OpponentPos = pos;
}

void Yabusame_Red::SetDirection() {
    Direction = Plane(transform()->Position()) - OpponentPos;
}

void Yabusame_Red::CalculateAngle() {
    SetDirection();
    // Vector2::Angle is unsigned (0 to 180), so the aim holds while red is left of blue. From the
    // starting places, Direction is (-3.9, -5.4) and Angle about 144.2; the bow then turns by
    // -35.8, and its up points at blue. Riding back, the body itself is turned by 180, so Angle
    // alone gives the same world turn: 180 + 144.2 is -35.8 again.
    Angle = Vector2::Angle({0, 1}, Direction);
    if (Player) Player->SetLocalEulerAngles({0, 0, IsBack ? Angle : Angle - 180});
}

void Yabusame_Red::OnStartGame(bool isStartGame) {
    IsStartGame = isStartGame;
    StartCoroutine(Move());
}

engine::Routine Yabusame_Red::Move() {
    // The loop has no exit of its own; StopAllCoroutines in OnGameOver ends it.
    for (;;) {
        // Out to the far end, turned round to ride back; then home, turned round again.
        co_await Leg(EndPos, 180, true);
        co_await Leg(StartPos, 0, false);
    }
}

engine::Routine Yabusame_Red::Leg(Vector2 to, float turnTo, bool back) {
    // A gallop of 1.5 to 3.5 seconds with hoof beats, half a second standing, and half a
    // second turning with the button closed.
    const float d = engine::Random::Range(1.5f, 3.5f);
    MoveTween = engine::Tween::Move(transform(), {to.x, to.y, 0}, d).SetEase(engine::Ease::Linear);
    if (FootStepSound) FootStepSound->Play();
    // The same d as the tween's, so the stand begins as the gallop ends.
    co_await engine::Wait(d);
    if (FootStepSound) FootStepSound->Stop();
    co_await engine::Wait(0.5f);
    RotateTween = engine::Tween::LocalRotate(transform(), {0, 0, turnTo}, 0.5f);
    auto* gm = Manager();
    if (gm) gm->OnClickButton.Raise(Yabusame_ClickButtonEnum::IsNotClick, Side);
    // IsBack flips at once but the body needs half a second to turn, so until then the bow is off
    // by the rest of the turn. Closing the button and setting the bot's turning flag keep shots
    // out of that time.
    IsBack = back;
    SetTurning(true);
    co_await engine::Wait(0.5f);
    if (gm) gm->OnClickButton.Raise(Yabusame_ClickButtonEnum::IsClick, Side);
    SetTurning(false);
}

Yabusame_RedArrow* Yabusame_Red::WaitingArrow() const {
    // The bow is empty between a shot and its reload.
    if (!Bow || Bow->ChildCount() == 0) return nullptr;
    return Bow->GetChild(0)->gameObject()->GetComponent<Yabusame_RedArrow>();
}

void Yabusame_Red::SetAttack(float delayTime, SideEnum side) {
    if (side != Side) return;
    // Red's arrow lies straight on the bow, so it flies at the bow's own world turn.
    Shoot(delayTime, Angle - 180);
}

void Yabusame_Red::Shoot(float delayTime, float arrowAngle) {
    if (Yabusame_RedArrow* arrow = WaitingArrow()) arrow->Angle = arrowAngle;
    if (auto* sound = framework::SoundManager::Instance())
        sound->PlayEffect(ShootSound, 1, 1, -1, "");
    // A delay of 2 puts the next arrow on the bow after 1.8 seconds.
    StartCoroutine(Reload(delayTime - 0.2f));
}

engine::Routine Yabusame_Red::Reload(float delay) {
    co_await engine::Wait(delay);
    SpawnArrow();
}

void Yabusame_Red::SpawnArrow() {
    PutArrowOnBow(RedArrow, 0);
}

void Yabusame_Red::PutArrowOnBow(const engine::Prefab& arrow, float localTurn) {
    if (!Bow) return;
    engine::GameObject* go = framework::PoolingSystem::Spawn(arrow);
    if (!go) return;
    go->transform()->SetParent(Bow, false);
    go->transform()->SetLocalPosition({0, 0, 0});
    // Place and turn are set at each spawn, so a pooled arrow keeps nothing from its last flight.
    go->transform()->SetLocalEulerAngles({0, 0, localTurn});
}

void Yabusame_Red::StopRiding() {
    MoveTween.Kill();
    RotateTween.Kill();
    if (FootStepSound) FootStepSound->Stop();
}

void Yabusame_Red::OnGameOver(bool isGameOver) {
    IsGameOver = isGameOver;
    // Where it stands: no more route, no reload.
    StopAllCoroutines();
    // The tweens and the looping hoof beats are not coroutines and have to be stopped separately.
    StopRiding();
}

void Yabusame_Red::OnExitGame() {
    StopRiding();
}

// ---- Yabusame_Blue -----------------------------------------------------------------------

void Yabusame_Blue::SetDirection() {
    // The reverse of red's subtraction, so both riders measure the line from blue to red and get
    // the same Angle.
    Direction = OpponentPos - Plane(transform()->Position());
}

void Yabusame_Blue::SetAttack(float delayTime, SideEnum side) {
    if (side != Side) return;
    // Blue's arrow sits turned by 180 on the bow, so its flight angle is Angle - 180 + 180.
    Shoot(delayTime, Angle);
}

void Yabusame_Blue::SpawnArrow() {
    PutArrowOnBow(BlueArrow, 180);
    IsCheckRay = true;
}

void Yabusame_Blue::Update() {
    // Aiming comes first, so the bot judges this frame's Angle.
    Yabusame_Red::Update();
    if (!IsGameOver && !framework::GameConfig::IsPVPMode()) Bot();
}

void Yabusame_Blue::Bot() {
    if (!IsStartGame || IsGameOver || IsBotRotate) return;
    const float a = Angle * engine::Mathf::Deg2Rad;
    // Not the arrow's flight line (-sin A, cos A): its vertical part has the other sign.
    const Vector2 r{-std::sin(a), -std::cos(a)};
    const Vector2 from = (Bow ? Plane(Bow->Position()) : Plane(transform()->Position())) + r;
    const bool clear =
        !engine::Physics2D::Raycast(from, r, engine::Physics2D::Infinity, RayLayerMask);
    // This comes to 180 - Angle: 90 when the riders are level, inside every window, but about 35.8
    // at the starting places, outside even Easy's 75 to 105.
    const float g = Vector2::Angle(r, {0, 1});
    const Vector2 window = LevelDict[framework::GameConfig::BotLevel()];
    if (!IsCheckRay || g < window.x || g > window.y || !clear) return;
    // The bot raises the shot without its button, so it passes the delay itself and needs its own
    // checks for turning and reloading.
    if (auto* gm = Manager()) gm->OnAttack.Raise(2, SideEnum::Blue);
    // Stays false until SpawnArrow sets it again after the reload, which limits the bot to one
    // shot an arrow.
    IsCheckRay = false;
}

}  // namespace games
