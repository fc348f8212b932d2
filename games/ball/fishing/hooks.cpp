/*
 * Drives the two hooks, their ropes and the score popups. CanRotate is the main switch: while it
 * is true the hook swings and may be shot, and while it is false the hook runs along the line it
 * pointed at, out and then back. Coming home sets it again and raises OnCollectFish with the fish
 * id held, or 0. Nothing moves before OnStartGame or after OnEndGame. Each hook announces itself
 * to the spawner, which does the catching and answers through OnHookHitFish.
 */
#include "games/ball/fishing/hooks.h"

#include "engine/input.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/ball/fishing/game_manager.h"

namespace games {

using engine::Vector3;
using framework::GameConfig;

namespace {
Fishing_GameManager* Manager() {
    return Fishing_GameManager::Instance();
}
// Left and bottom edges inside, right and top edges outside.
bool InZone(const engine::Rect& r, engine::Vector2 p) {
    return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}
}  // namespace

// ---- the rope --------------------------------------------------------------------------

void Fishing_RopeRenderder::Awake() {
    if (!LineRenderer) LineRenderer = gameObject()->GetComponent<engine::LineRenderer>();
    if (!LineRenderer) return;
    LineRenderer->StartWidth = lineWithd;
    LineRenderer->SetEnabled(false);
}

void Fishing_RopeRenderder::RenderLine(Vector3 end, bool enabled) {
    if (!LineRenderer) return;
    if (!enabled) {
        LineRenderer->SetPositionCount(0);
        LineRenderer->SetEnabled(false);
        return;
    }
    LineRenderer->SetEnabled(true);
    LineRenderer->UseWorldSpace = true;
    LineRenderer->SetPositionCount(2);
    Vector3 from = startPos ? startPos->Position() : Vector3();
    // The start point itself is moved to z 0, not just the drawn line, so both rope ends lie in
    // one plane.
    from.z = 0;
    if (startPos) startPos->SetPosition(from);
    LineRenderer->SetPosition(0, from);
    LineRenderer->SetPosition(1, {end.x, end.y, 0});
}

// ---- the hook --------------------------------------------------------------------------

void Fishing_ShootFish::Awake() {
    if (!ropeRenderder) ropeRenderder = gameObject()->GetComponent<Fishing_RopeRenderder>();
}

void Fishing_ShootFish::Start() {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // The halves share the line h / 2, and InZone gives it to the top one: on a screen 1920 high,
    // y 960 is Player1Zone and y 959 is Player2Zone.
    Player1Zone = engine::Rect(0, h / 2, w, h / 2);
    Player2Zone = engine::Rect(0, 0, w, h / 2);
    // Two records of home: the world y tells when the hook is back, and the local position is what
    // it is put back to.
    IntialY = transform()->Position().y;
    home_ = transform()->LocalPosition();
    CanRotate = true;
    InitialMoveSpeed = MoveSpeed;
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnHookHitFish, this, &Fishing_ShootFish::OnHookHitFish);
        subs_.Add(gm->OnStartGame, this, &Fishing_ShootFish::OnStartGame);
        subs_.Add(gm->OnEndGame, this, &Fishing_ShootFish::OnEndGame);
        subs_.Add(gm->OnShowScore, this, &Fishing_ShootFish::OnShowScore);
    }
    StartCoroutine(Announce());
}

engine::Routine Fishing_ShootFish::Announce() {
    co_await engine::NextFrame();
    if (auto* gm = Manager()) gm->OnSetHook.Raise(this, HookTransform, IsRedSide);
}

void Fishing_ShootFish::Update() {
    if (!IsNewGame || IsEndGame) return;
    Swing();
    ShotTrigger();
    if (!CanRotate) MoveRope();
}

void Fishing_ShootFish::Swing() {
    if (!CanRotate) return;
    // The angle may pass a limit by part of a step. Setting the direction at each limit, rather
    // than toggling it, still sends the hook back. At 50 degrees a second, the swing from -25 to
    // 25 takes about one second.
    RotateAngle += (RotateRight ? 1.0f : -1.0f) * RotateSpeed * engine::Time::DeltaTime();
    transform()->SetLocalEulerAngles({0, 0, RotateAngle});
    if (RotateAngle >= MaxRot)
        RotateRight = false;
    else if (RotateAngle <= MinRot)
        RotateRight = true;
}

void Fishing_ShootFish::ShotTrigger() {
    if (BotPlays()) {
        // The bot does not aim: it shoots each time its hook has swung for its interval.
        if (!CanRotate) return;
        // Only time spent swinging counts, since a hook that is out returns above. The first shot
        // uses the starting value of TimeToShoot, later ones the level's interval; a level absent
        // from the map would make at() throw.
        TimeToShoot -= engine::Time::DeltaTime();
        if (TimeToShoot <= 0) {
            CanShoot();
            TimeToShoot = BotShotInterval.at(GameConfig::BotLevel());
        }
        return;
    }
    const engine::Rect& zone = IsRedSide ? Player2Zone : Player1Zone;
    // Touches are read as held, not just as new, so a resting finger shoots again once the hook is
    // home. With several fingers down, the first shot clears CanRotate and the rest do nothing.
    for (const engine::Touch& t : engine::Input::Touches())
        if (InZone(zone, t.position)) CanShoot();
}

void Fishing_ShootFish::CanShoot() {
    if (!CanRotate) return;
    CanRotate = false;
    MoveDown = true;
    if (Collider) Collider->SetEnabled(true);
    // The last catch's id stays set after the hook comes home, and the spawner gives no fish to a
    // hook whose id is not 0, so it is cleared here.
    CurrentFishID = 0;
    if (GameConfig::IsPVPMode()) framework::PlaySoundEffect(SoundShoot);
}

bool Fishing_ShootFish::Home() const {
    const float y = transform()->Position().y;
    // Red runs out toward larger y and blue toward smaller, so the comparison is mirrored.
    return IsRedSide ? y <= IntialY : y >= IntialY;
}

void Fishing_ShootFish::MoveRope() {
    if (!IsEndGame) {
        // The angle has been frozen since the shot, so the way back retraces the way out. This
        // step must come before the Home test, or a hook that has just been shot would count as
        // home at once.
        const Vector3 up = transform()->Up();
        transform()->SetPosition(transform()->Position() + up * (MoveDown ? -1.0f : 1.0f) *
                                                               MoveSpeed *
                                                               engine::Time::DeltaTime());
    }
    const float y = transform()->Position().y;
    // The depth is a y, not a rope length, so slanted shots run farther. From a home at -4.3 to
    // 1.6, a straight shot covers 5.9 units, about 1.2 seconds at speed 5.
    if (IsRedSide ? y >= LengthRope : y <= LengthRope) MoveDown = false;
    if (Home()) {
        // Back on its hanging point: a return that overshoots by part of a step would
        // otherwise move the hook a little farther along its line with every shot.
        transform()->SetLocalPosition(home_);
        CanRotate = true;
        if (ropeRenderder) ropeRenderder->RenderLine({}, false);
        MoveSpeed = InitialMoveSpeed;
        if (auto* gm = Manager()) gm->OnCollectFish.Raise(IsRedSide, CurrentFishID);
        return;
    }
    if (ropeRenderder) ropeRenderder->RenderLine(transform()->Position(), true);
}

void Fishing_ShootFish::OnHookHitFish(bool isRed, int id, engine::Transform*) {
    // Both hooks hear each hit; only the one on the named side turns back, and the fish attaches
    // itself.
    if (isRed != IsRedSide) return;
    MoveDown = false;
    if (Collider) Collider->SetEnabled(false);
    CurrentFishID = id;
}

void Fishing_ShootFish::OnEndGame(bool) {
    IsEndGame = true;
    StopAllCoroutines();
}

// Both hooks listen, so one collected fish gives two popups, each on its own hook's Canvas.
void Fishing_ShootFish::OnShowScore(engine::Transform* fish, std::string text, bool isRed) {
    if (!fish || !Canvas) return;
    engine::GameObject* go = framework::PoolingSystem::Spawn(AddScore);
    if (!go) return;
    auto* label = go->GetComponent<engine::Text>();
    if (label) label->SetText(std::move(text));
    go->transform()->SetParent(Canvas->transform(), false);
    Vector3 at = fish->Position();
    at.z = 0;
    go->transform()->SetPosition(at);
    // Blue's reads from the top end.
    go->transform()->SetLocalEulerAngles({0, 0, isRed ? 0.0f : 180.0f});
    engine::Tween::MoveY(go->transform(), 0, 2).SetEase(engine::Ease::Linear);
    if (!label) return;
    // The faded label goes back to the pool with its object, so its opacity has to be brought up
    // again for the next popup that reuses it.
    engine::Tween::Fade(label, 0, 2).OnComplete([go, label] {
        framework::PoolingSystem::Despawn(go);
        engine::Tween::Fade(label, 1, 2);
    });
}

}  // namespace games
