/*
 * Moves the runners, spins and trails their axe rings, and turns axe contacts into hits or
 * clashes. The classes talk through the manager's events: a touch makes an axe call SetScore or
 * raise OnChangeRotateAxe, and the answers come back as turn, axe-count and flip events. Most
 * handlers compare the event's side with their own, since both sides subscribe to the same events.
 * The hub's OnNewGame must reach a runner before it can be steered, and a turn's end zeroes speeds
 * that the next OnNewTurn restores.
 */
#include "games/fight/whirlwind/runners.h"

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/sound_manager.h"
#include "games/common/contact_names.h"
#include "games/common/frame_loop.h"
#include "games/fight/whirlwind/game_manager.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;

namespace {
WhirlwindBattle_GameManager* Manager() {
    return WhirlwindBattle_GameManager::Instance();
}

}  // namespace

// ---- WhirlwindBattle_Red ---------------------------------------------------------------

void WhirlwindBattle_Red::Start() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnEndGame, this, &WhirlwindBattle_Red::OnEndGame);
        subs_.Add(gm->OnEndTurnPlayer, this, &WhirlwindBattle_Red::OnEndTurnPlayer);
        subs_.Add(gm->OnNewTurn, this, &WhirlwindBattle_Red::OnNewTurn);
    }
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &WhirlwindBattle_Red::OnNewGame);
}

void WhirlwindBattle_Red::Update() {
    if (IsNewGame) Move();
}

// The velocity is written before the early returns, so a centred stick or a Speed of 0 stops the
// body on this frame. A missing joystick counts as a centred one.
void WhirlwindBattle_Red::Move() {
    const Vector2 dir = JoyStick ? JoyStick->NormalizeJoyStickDragVector : Vector2();
    if (Body) Body->SetVelocity(dir * Speed);
    if (dir.SqrMagnitude() < 1e-10f) {
        IsCanRunAnimation = false;
        return;
    }
    // Between turns the heading stays and no walk loop starts. IsCanRunAnimation is left as it
    // was, so the side that was not hit keeps stepping its frames while steered.
    if (!IsNewTurn) return;
    IsCanRunAnimation = true;
    // The picture faces up at angle 0, so a stick pushed right, (1, 0), gives -90 and one pushed
    // down gives 180.
    transform()->SetEulerAngles({0, 0, Vector2::SignedAngle({0, 1}, dir)});
    // The flag must be true before the loop starts, because the loop tests it first. A loop still
    // in its wait is reused; a second one would double the frame rate.
    if (!IsWalking()) walk_ = StartCoroutine(MoveAnimation(0.1f));
}

// The wait comes before the frame change, so after the stick is released one more frame is shown
// before the loop ends.
engine::Routine WhirlwindBattle_Red::MoveAnimation(float seconds) {
    while (IsCanRunAnimation) {
        co_await engine::Wait(seconds);
        if (Picture) {
            if (engine::SpritePtr frame = NextFrame(MoveAnimationList, IndexRedSpriteRenderer))
                Picture->SetSprite(frame);
        }
    }
}

void WhirlwindBattle_Red::OnNewGame() {
    // Speed has to be saved here, before a turn's end sets it to 0, as OnNewTurn restores it from
    // InitSpeed.
    InitSpeed = Speed;
    IsNewGame = true;
    IsNewTurn = true;
}

void WhirlwindBattle_Red::OnEndTurnPlayer(framework::SideEnum side) {
    Speed = 0;
    IsNewTurn = false;
    if (side != SideEnum) return;
    // Without this the walk loop would soon draw a walking frame over the dead picture.
    StopAllCoroutines();
    if (Picture && DeadSprite) Picture->SetSprite(DeadSprite);
}

void WhirlwindBattle_Red::OnNewTurn(framework::SideEnum side) {
    if (side != SideEnum) return;
    IsNewGame = true;
    Speed = InitSpeed;
    IsNewTurn = true;
    if (Picture)
        if (engine::SpritePtr first = FrameAt(MoveAnimationList, 0)) Picture->SetSprite(first);
}

void WhirlwindBattle_Red::OnEndGame() {
    Speed = 0;
}

// ---- WhirlwindBattle_Blue --------------------------------------------------------------

void WhirlwindBattle_Blue::SetDataBot(WhirlwindBattle_SpawnWarningZone* spawnWarningZone,
                                      WhirlwindBattle_SpawnItems* spawnItems,
                                      WhirlwindBattle_Red* red, engine::Transform* runOffPoint) {
    SpawnWarningZone = spawnWarningZone;
    SpawnItems = spawnItems;
    Red = red;
    RunFormFireBallPosition = runOffPoint;
}

// Replaces the base Update, so against the bot nothing here writes blue's velocity or heading.
void WhirlwindBattle_Blue::Update() {
    if (IsNewGame && framework::GameConfig::IsPVPMode()) Move();
}

// ---- WhirlwindBattle_ControllAxe -------------------------------------------------------

void WhirlwindBattle_ControllAxe::Start() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnChangeRotateAxe, this, &WhirlwindBattle_ControllAxe::OnChangeRotateAxe);
        subs_.Add(gm->OnChangeNumberAxe, this, &WhirlwindBattle_ControllAxe::OnChangeNumberAxe);
        subs_.Add(gm->OnEndTurn, this, &WhirlwindBattle_ControllAxe::OnEndTurn);
        subs_.Add(gm->OnNewTurn, this, &WhirlwindBattle_ControllAxe::OnNewTurn);
    }
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &WhirlwindBattle_ControllAxe::OnNewGame);
}

void WhirlwindBattle_ControllAxe::Update() {
    if (!IsNewGame) return;
    const float dt = engine::Time::DeltaTime();
    // At 0.02 s a frame this turns the ring 3.6 degrees; a RotateDir of 0 stops the spin but not
    // the trailing below.
    transform()->Rotate(0, 0, kSpinDegrees * static_cast<float>(RotateDir) * dt);
    if (Target) {
        const Vector3 at = transform()->Position();
        const Vector3 to = Target->Position();
        // The ring keeps its own z and follows in the plane alone.
        transform()->SetPosition(Vector3::MoveTowards(at, {to.x, to.y, at.z}, kFollowSpeed * dt));
    }
}

void WhirlwindBattle_ControllAxe::SetData(engine::Transform* target) {
    Target = target;
    // Set here rather than in OnNewGame, so the ring spins and trails as soon as it has a target.
    IsNewGame = true;
    IsRotateRight = false;
}

void WhirlwindBattle_ControllAxe::OnChangeNumberAxe(int count, framework::SideEnum side) {
    if (side != SideEnum) return;
    // A count without a layout keeps the current look: with six layouts, a count of 8 still shows
    // the sixth.
    if (count < 1 || static_cast<size_t>(count) > ListAxe.size()) return;
    for (size_t i = 0; i < ListAxe.size(); ++i)
        if (ListAxe[i]) ListAxe[i]->SetActive(i + 1 == static_cast<size_t>(count));
}

int WhirlwindBattle_ControllAxe::ShownLayout() const {
    for (size_t i = 0; i < ListAxe.size(); ++i)
        if (ListAxe[i] && ListAxe[i]->ActiveSelf()) return static_cast<int>(i) + 1;
    return 0;
}

void WhirlwindBattle_ControllAxe::OnNewGame() {
    // The side check lets just one of these two calls through, whichever side the ring has.
    OnChangeNumberAxe(1, SideEnum::Blue);
    OnChangeNumberAxe(1, SideEnum::Red);
}

void WhirlwindBattle_ControllAxe::OnChangeRotateAxe(framework::SideEnum side) {
    if (side != SideEnum) return;
    IsRotateRight = !IsRotateRight;
    // The first clash flips the flag from false to true, giving -1; the second gives 1 again. The
    // event then mirrors the axes to match.
    RotateDir = IsRotateRight ? -1 : 1;
    if (auto* gm = Manager()) gm->OnFlipAxe.Raise(IsRotateRight, side);
}

void WhirlwindBattle_ControllAxe::OnEndTurn() {
    RotateDir = 0;
}

void WhirlwindBattle_ControllAxe::OnNewTurn(framework::SideEnum side) {
    if (side != SideEnum) return;
    RotateDir = 1;
    IsRotateRight = false;
    if (auto* gm = Manager()) gm->OnFlipAxe.Raise(false, side);
}

// ---- WhirlwindBattle_Axe ---------------------------------------------------------------

void WhirlwindBattle_Axe::Start() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnFlipAxe, this, &WhirlwindBattle_Axe::OnFlipAxe);
        subs_.Add(gm->OnNewTurn, this, &WhirlwindBattle_Axe::OnNewTurn);
    }
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &WhirlwindBattle_Axe::OnNewGame);
}

void WhirlwindBattle_Axe::OnFlipAxe(bool mirrored, framework::SideEnum side) {
    if (side != SideEnum) return;
    if (Picture) Picture->FlipX = mirrored;
}

void WhirlwindBattle_Axe::OnNewTurn(framework::SideEnum side) {
    if (side != SideEnum) return;
    if (Collider) Collider->SetEnabled(true);
}

void WhirlwindBattle_Axe::OnNewGame() {
    // The left SideEnum is the member; before :: the name lookup skips variables and finds the
    // enum type.
    if (Picture) Picture->FlipX = SideEnum == SideEnum::Red;
}

// Keeps this axe from scoring again until its side's OnNewTurn enables the collider.
void WhirlwindBattle_Axe::OnEndturn() {
    if (Collider) Collider->SetEnabled(false);
}

void WhirlwindBattle_Axe::OnTriggerEnter2D(engine::Collider2D* other) {
    if (NameHas(other, "Axe")) {
        // Both axes of a clash hear it; only the red one sounds, so a clash sounds once.
        if (SideEnum == SideEnum::Red) framework::PlaySoundEffect(CollisitionAxeSound);
        if (auto* gm = Manager()) gm->OnChangeRotateAxe.Raise(SideEnum);
    }
    // The side hit comes from the touched object's name, not from the axe's own side, so a runner
    // can be hit by its own ring.
    if (NameHas(other, "Red")) {
        OnEndturn();
        if (auto* gm = Manager()) gm->SetScore(SideEnum::Red);
        framework::PlaySoundEffect(HitSound);
    }
    if (NameHas(other, "Blue")) {
        OnEndturn();
        if (auto* gm = Manager()) gm->SetScore(SideEnum::Blue);
        framework::PlaySoundEffect(HitSound);
    }
}

// ---- WhirlwindBattle_ControllAxeTutorial -----------------------------------------------

void WhirlwindBattle_ControllAxeTutorial::Update() {
    if (!Target) return;
    const Vector3 at = transform()->Position();
    const Vector3 to = Target->Position();
    // The move starts at the target and goes toward the ring. With a 0.02 s frame, a ring 1 unit
    // away lands 0.02 units from the target, while one closer than that stays put.
    transform()->SetPosition(
        Vector3::MoveTowards({to.x, to.y, at.z}, at, engine::Time::DeltaTime()));
}

}  // namespace games
