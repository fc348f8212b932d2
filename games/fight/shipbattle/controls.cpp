/*
 * Turns touches into cannon fire and carries each ball from muzzle to hit or splash. A fire button
 * raises OnShootBullet with its side, the guns of that side each spawn a pooled ShipBattle_Ammo,
 * and the ball moves itself until it strikes the enemy ship, meets a border or runs out of time.
 * Hits are reported to the game manager's SetScore. Since balls are reused, their state has to be
 * set again for each flight.
 */
#include "games/fight/shipbattle/controls.h"

#include <string>

#include "engine/log.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/fight/shipbattle/ships.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;
using framework::TouchRegionType;

namespace {
// Matching is by case-sensitive substring, so "RedShip" counts as "Red". Renaming scene objects
// can therefore change what a ball hits.
bool Has(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}
}  // namespace

// ---- joysticks -------------------------------------------------------------------------

ShipBattle_Joystick::ShipBattle_Joystick() {
    JoystickMaxRadius = 0.36f;
    BindAt = JoystickBindTime::FirstStart;
    ResetOnGameOver = false;
}

ShipBattle_RedJoystick::ShipBattle_RedJoystick() {
    StartRegion = DragRegion = TouchRegionType::RedLeft;
}

ShipBattle_BlueJoystick::ShipBattle_BlueJoystick() {
    StartRegion = DragRegion = TouchRegionType::BlueLeft;
}

void ShipBattle_BlueJoystick::Start() {
    ShipBattle_Joystick::Start();
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &ShipBattle_BlueJoystick::SetJoystick);
}

// The mode is checked at each countdown, not once in Start. Against the bot the blue ship needs no
// stick, so the whole object is switched off.
void ShipBattle_BlueJoystick::SetJoystick() {
    if (!framework::GameConfig::IsPVPMode()) gameObject()->SetActive(false);
}

// ---- buttons ---------------------------------------------------------------------------

namespace {
// The fire buttons hear their side's right quarter from the countdown on; a blue one
// only in a two-player match (against the bot it hides).
void SetUpFireButton(ActionButton& b) {
    b.BindAt = JoystickBindTime::StartCountdown;
    b.HasCooldown = true;
}
void SideRegion(ActionButton& b, SideEnum side) {
    b.Region = side == SideEnum::Blue ? TouchRegionType::BlueRight : TouchRegionType::RedRight;
    b.HideInBotMode = side == SideEnum::Blue;
}
}  // namespace

ShipBattle_ButtonSkillBase::ShipBattle_ButtonSkillBase() {
    SetUpFireButton(*this);
}

// Region and HideInBotMode depend on Side, so they are filled in before the base Start runs.
void ShipBattle_ButtonSkillBase::Start() {
    SideRegion(*this, Side);
    ActionButton::Start();
}

void ShipBattle_ButtonSkillBase::OnTouchScreen(Vector2 touchPosition) {
    if (CooldownTimer > 0) return;
    if (InSquare(touchPosition) && !IsGameOver) ClickButton();
}

// The guards are repeated here because a click can arrive without passing through OnTouchScreen.
void ShipBattle_ButtonSkillBase::ClickButton() {
    if (IsGameOver || CooldownTimer > 0) return;
    engine::Debug::Log("ClickButton");
    PlayerShoot();
}

ShipBattle_ButtonSkill::ShipBattle_ButtonSkill() {
    SetUpFireButton(*this);
}

void ShipBattle_ButtonSkill::Start() {
    SideRegion(*this, Side);  // the side is scene data, known by now
    ActionButton::Start();
}

void ShipBattle_ButtonSkill::OnTouchScreen(Vector2 touchPosition) {
    if (CooldownTimer > 0) return;
    if (InSquare(touchPosition) && !IsGameOver) ShootBullet();
}

void ShipBattle_ButtonSkill::ClickButton() {
    if (!IsGameOver && CooldownTimer <= 0) ShootBullet();
}

// Raising the event reaches the guns of both sides, which filter by side themselves. The cooldown
// then starts, and both ways of pressing the button refuse to fire until it has run down to zero.
void ShipBattle_ButtonSkill::ShootBullet() {
    if (auto* gm = ShipBattle_GameManager::Instance()) gm->OnShootBullet.Raise(Side);
    CooldownTimer = MoveCooldown;
}

// ---- guns ------------------------------------------------------------------------------

void ShipBattle_Gun::Start() {
    if (auto* gm = ShipBattle_GameManager::Instance())
        subs_.Add(gm->OnShootBullet, this, &ShipBattle_Gun::OnShootBullet);
}

void ShipBattle_Gun::OnShootBullet(framework::SideEnum sideEnum) {
    framework::PlaySoundEffect(SoundFire);
    // One event serves both ships, so a gun drops shots that belong to the other side.
    if (sideEnum != SideEnum) return;
    if (DirEnum != ShipBattle_DirEnum::Left && DirEnum != ShipBattle_DirEnum::Right) return;
    if (!Point_1 || !Point_2) return;
    const Vector3 muzzle = Point_1->Position();
    auto* ball = framework::PoolingSystem::Spawn<ShipBattle_Ammo>(Bullet, muzzle, engine::Quaternion());
    if (!ball) return;
    // Its own ship never stops it (the muzzle sits at the hull).
    if (auto* hull = GetComponentInParent<engine::Collider2D>())
        engine::Physics2D::IgnoreCollision(ball->SelfCollider, hull);
    // The barrel points from Point_2 to Point_1, where the ball appears. With Point_1 at (0.3, 0)
    // and Point_2 at (0.1, 0) the direction becomes (1, 0). If the points coincide it is zero and
    // the ball stays in place until its time is up.
    Vector3 dir = Point_1->Position() - Point_2->Position();
    const float length = dir.Magnitude();
    dir = length > 0.00001f ? dir / length : Vector3();
    ball->SetData(0.12f, dir, true, SideEnum);
}

// ---- cannonballs -----------------------------------------------------------------------

void ShipBattle_Ammo::SetData(float speed, Vector3 dir, bool isSpawn, SideEnum sideEnum) {
    Speed = speed;
    Dir = dir;
    IsSpawn = isSpawn;
    SideGunEnum = sideEnum;
    // Set on every shot, because a reused ball may still show a splash picture or the other side's
    // colour.
    if (SelfSpriteRenderer)
        SelfSpriteRenderer->SetSprite(sideEnum == SideEnum::Red ? RedBulletSprite : BlueBulletSprite);
}

// Each time the ball is enabled its lifetime starts afresh. The handle is kept so that a hit can
// end the routine early.
void ShipBattle_Ammo::OnEnable() {
    life_ = StartCoroutine(DespawnBullet());
}

void ShipBattle_Ammo::OnDisable() {
    // The end of a flight switches the collider off, so it is turned back on here, or the reused
    // ball would pass through ships.
    if (SelfCollider) SelfCollider->SetEnabled(true);
}

engine::Routine ShipBattle_Ammo::DespawnBullet() {
    co_await engine::Wait(0.4f);
    IsSpawn = false;
    if (SelfCollider) SelfCollider->SetEnabled(false);
    for (const engine::SpritePtr& splash : ListSpriteBullet) {
        co_await engine::Wait(0.05f);
        if (SelfSpriteRenderer) SelfSpriteRenderer->SetSprite(splash);
    }
    framework::PoolingSystem::Despawn(gameObject());
}

void ShipBattle_Ammo::Update() {
    // A fixed step per frame; none while the game's clock stands (a paused match).
    if (!IsSpawn || engine::Time::TimeScale() <= 0) return;
    // Speed is distance per frame, halved here: the guns' 0.12 gives 0.06 units a frame. Delta
    // time plays no part, so range depends on the frame rate, about 1.44 units in 0.4 seconds at
    // 60 frames a second.
    Vector3 p = transform()->LocalPosition();
    p.x += Speed * Dir.x * 0.5f;
    p.y += Speed * Dir.y * 0.5f;
    p.z = Speed * Dir.z * 0.5f;
    transform()->SetLocalPosition(p);
}

// A ball counts only against the opposite colour; touching its own side changes nothing.
void ShipBattle_Ammo::OnCollisionEnter2D(engine::Collision2D& collision) {
    const std::string& other = collision.gameObject()->name();
    SideEnum hit = SideEnum::None;
    if (Has(other, "Red") && SideGunEnum == SideEnum::Blue)
        hit = SideEnum::Red;
    else if (Has(other, "Blue") && SideGunEnum == SideEnum::Red)
        hit = SideEnum::Blue;
    if (hit != SideEnum::None) {
        framework::PlaySoundEffect(SoundShootShip);
        // The lifetime routine is stopped before the ball is handed back, so it can't go on to
        // play the splash or despawn it a second time.
        StopCoroutine(life_);
        // SetScore receives the side that was struck, not the side that fired.
        if (auto* gm = ShipBattle_GameManager::Instance()) gm->SetScore(hit);
        framework::PoolingSystem::Despawn(gameObject());
    }
    if (Has(other, "Border")) framework::PoolingSystem::Despawn(gameObject());
}

}  // namespace games
