/*
 * Runs the mummies and their waves: a timed loop lets them out at a point announced beforehand,
 * and each then picks its goal anew every frame. A catch goes straight to the manager's EndGame. A
 * kill arrives as OnDesSpawnMummy, on which the mummy shuts itself down and raises
 * OnRemoveMummyFormList. The spawner counts that removal and at the quota raises OnNewTurn, which
 * resets its counters while the same loop keeps ticking. Pooled mummies are reused, so SetData has
 * to follow each spawn.
 */
#include "games/fight/mummyattack/mummies.h"

#include <algorithm>
#include <string>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/common/frame_loop.h"
#include "games/fight/mummyattack/arena.h"
#include "games/fight/mummyattack/bombs.h"
#include "games/fight/mummyattack/bot.h"
#include "games/fight/mummyattack/game_manager.h"
#include "games/fight/mummyattack/soldiers.h"

namespace games {

using engine::Vector2;
using Side = framework::SideEnum;

// ---- MummyAttack_Mummy -------------------------------------------------------------------

void MummyAttack_Mummy::Awake() {
    // Measured here as well as at the first start: a mummy wanders from the frame it
    // is taken from the pool, before it has started.
    Ratio = engine::Screen::Aspect();
}

void MummyAttack_Mummy::Start() {
    Ratio = engine::Screen::Aspect();
    if (auto* gm = MummyAttack_GameManager::Instance()) {
        subs_.Add(gm->OnDesSpawnMummy, this, &MummyAttack_Mummy::OnDesSpawnMummy);
        subs_.Add(gm->OnEndGame, this, &MummyAttack_Mummy::OnEndGame);
    }
}

// Undoes what a kill left on a reused mummy: collider and agent off, no speed, IsDead set, the
// dead sprite. Its coroutines were stopped then too, so both are started again here.
void MummyAttack_Mummy::SetData(MummyAttack_Blue* blue, MummyAttack_Red* red) {
    if (SelfCollider) SelfCollider->SetEnabled(true);
    if (Agent) {
        Agent->SetEnabled(true);
        Agent->Speed = WalkSpeed;
        Agent->SetRotation2D(TurnRate);
    }
    BlueTarget = blue;
    RedTarget = red;
    IsDead = false;
    if (SelfSpriteRenderer && !ListSprite.empty()) SelfSpriteRenderer->SetSprite(ListSprite[0]);
    StartCoroutine(RandomMovePoints(2));
    StartCoroutine(MoveAnimation(0.1f));
}

engine::Routine MummyAttack_Mummy::RandomMovePoints(float step) {
    for (;;) {
        // Chosen before the wait, so a fresh mummy has a goal without standing through the first
        // step.
        PointPosition = MummyAttack_RandomSpot(Ratio);
        co_await engine::Wait(step);
    }
}

engine::Routine MummyAttack_Mummy::MoveAnimation(float step) {
    for (;;) {
        co_await engine::Wait(step);
        engine::SpritePtr frame = NextFrame(ListSprite, IndexRedSpriteRenderer);
        if (SelfSpriteRenderer && frame) SelfSpriteRenderer->SetSprite(std::move(frame));
    }
}

void MummyAttack_Mummy::Update() {
    if (IsDead) return;
    const Vector2 me(transform()->Position());
    const Vector2 red = RedTarget ? Vector2(RedTarget->transform()->Position()) : me;
    const Vector2 blue = BlueTarget ? Vector2(BlueTarget->transform()->Position()) : me;
    // A missing soldier counts as infinitely far, so the range tests below cannot pick it.
    DistanceToRed = RedTarget ? Vector2::Distance(me, red) : INFINITY;
    DistanceToBlue = BlueTarget ? Vector2::Distance(me, blue) : INFINITY;
    Vector2 destination = PointPosition;
    // Blue is tested first, whichever is nearer: with red at 1 and blue at 2.4, both within 2.5,
    // it goes for blue.
    if (DistanceToBlue <= CatchRange)
        destination = blue;
    else if (DistanceToRed <= CatchRange)
        destination = red;
    if (Agent && Agent->Enabled()) Agent->SetDestination(destination);
}

void MummyAttack_Mummy::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    const std::string& name = other->gameObject()->name();
    auto* gm = MummyAttack_GameManager::Instance();
    // The side is read from the other object's name, so renaming a soldier's object changes what
    // counts as a catch.
    if (name.find("Red") != std::string::npos) {
        if (SelfCollider) SelfCollider->SetEnabled(false);
        if (gm) gm->EndGame(Side::Red);
    }
    if (name.find("Blue") != std::string::npos) {
        if (SelfCollider) SelfCollider->SetEnabled(false);
        if (gm) gm->EndGame(Side::Blue);
    }
}

void MummyAttack_Mummy::OnDesSpawnMummy(MummyAttack_Mummy* mummy) {
    // The event reaches every subscribed mummy; the one it names acts on it.
    if (mummy != this) return;
    if (SelfCollider) SelfCollider->SetEnabled(false);
    if (Agent) Agent->SetEnabled(false);
    IsDead = true;
    // Raised after the collider is off and IsDead is set, because this call can end the wave and
    // start the next one before it returns.
    if (auto* gm = MummyAttack_GameManager::Instance()) gm->OnRemoveMummyFormList.Raise(this);
    // Has to come before DespawnLater is started, or it would stop that coroutine too and the body
    // would stay.
    StopAllCoroutines();
    if (Agent) {
        Agent->Speed = 0;
        Agent->TurnRate = 0;
    }
    if (SelfSpriteRenderer && DeadSprite) SelfSpriteRenderer->SetSprite(DeadSprite);
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(DespawnLater(0.1f));
}

engine::Routine MummyAttack_Mummy::DespawnLater(float delay) {
    co_await engine::Wait(delay);
    framework::PoolingSystem::Despawn(gameObject());
}

void MummyAttack_Mummy::OnEndGame(Side) {
    // Update stops choosing goals and zero speed holds it in place; the collider and the walking
    // animation are left as they are.
    IsDead = true;
    if (Agent) Agent->Speed = 0;
}

// ---- MummyAttack_SpawnMummy --------------------------------------------------------------

void MummyAttack_SpawnMummy::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &MummyAttack_SpawnMummy::OnSpawnNewGame);
    if (auto* gm = MummyAttack_GameManager::Instance()) {
        subs_.Add(gm->OnRemoveMummyFormList, this, &MummyAttack_SpawnMummy::OnRemoveMummyFormList);
        subs_.Add(gm->OnNewTurn, this, &MummyAttack_SpawnMummy::OnNewTurn);
        subs_.Add(gm->OnEndGame, this, &MummyAttack_SpawnMummy::OnEndGame);
    }
}

void MummyAttack_SpawnMummy::OnSpawnNewGame() {
    if (IsRoutineRunning(loop_)) return;  // one spawn loop per match
    IsCanSpawn = true;
    SpawnTime = SpawnTimeInit;
    // Done before the loop starts, so the marker stands through the whole first wait.
    ChooseSpawnPosition();
    loop_ = StartCoroutine(SpawnLoop());
}

void MummyAttack_SpawnMummy::ChooseSpawnPosition() {
    Vector2 p;
    hasSpawnPosition_ = SpawnLevel && SpawnLevel->GetRandomPositionBox(p);
    if (!hasSpawnPosition_) return;  // no obstacle to come out of: none this time
    SpawnPosition = p;
    if (auto* gm = MummyAttack_GameManager::Instance()) gm->OnGetDataSpawnMummy.Raise(p);
    SpawnWarningSpawnMummy();
}

engine::Routine MummyAttack_SpawnMummy::SpawnLoop() {
    for (;;) {
        co_await engine::Wait(SpawnTime);
        // At the quota the loop idles instead of ending, so a new wave needs no new coroutine; the
        // marker already placed stays up meanwhile.
        if (!IsCanSpawn) continue;
        if (!hasSpawnPosition_) {
            ChooseSpawnPosition();
            continue;
        }
        // The check keeps the wait above zero: from 2 it falls by 0.2 to about 0.2, which is no
        // longer above 0.25, and stays there.
        if (SpawnTime > 0.25f) SpawnTime -= 0.2f;
        Spawn();
        // Values 5 to 9 of 0 to 9 pass, so half the steps release a pair. The quota is checked
        // after both, so a limit of 10 can let out 11.
        if (engine::Random::Range(0, 10) > 4) Spawn();
        if (TimeSpawnMummy >= LimitMummy) IsCanSpawn = false;
        // Clears the old marker before the next point is chosen; the other way round the new
        // marker would go too.
        DesSpawnWarningSpawnMummy();
        ChooseSpawnPosition();
    }
}

void MummyAttack_SpawnMummy::Spawn() {
    TimeSpawnMummy += 1;
    auto* m = framework::PoolingSystem::Spawn<MummyAttack_Mummy>(
        MummyPrefab, {SpawnPosition.x, SpawnPosition.y, 0}, engine::Quaternion());
    if (!m) {
        engine::Debug::LogError("MummyAttack: the mummy template has no MummyAttack_Mummy");
        return;
    }
    m->SetData(Blue, Red);
    ListMummy.push_back(m);
    framework::PlaySoundEffect(SpawnSound);
}

void MummyAttack_SpawnMummy::SpawnWarningSpawnMummy() {
    engine::GameObject* marker = framework::PoolingSystem::Spawn(
        WarningSpawnMummyPrefab, {SpawnPosition.x, SpawnPosition.y, 0}, engine::Quaternion());
    if (marker) ListWarningSpawnMummy.push_back(marker);
}

void MummyAttack_SpawnMummy::DesSpawnWarningSpawnMummy() {
    for (engine::GameObject* marker : ListWarningSpawnMummy)
        framework::PoolingSystem::Despawn(marker);
    ListWarningSpawnMummy.clear();
}

void MummyAttack_SpawnMummy::OnRemoveMummyFormList(MummyAttack_Mummy* mummy) {
    auto it = std::find(ListMummy.begin(), ListMummy.end(), mummy);
    if (it != ListMummy.end()) ListMummy.erase(it);
    NumberMummy += 1;
    if (NumberMummy >= LimitMummy) {
        // Set before the raise, since OnNewTurn turns it back on within that call; afterwards it
        // would leave the new wave switched off.
        IsCanSpawn = false;
        if (auto* gm = MummyAttack_GameManager::Instance()) gm->OnNewTurn.Raise();
    }
}

// ListMummy is left alone, so mummies still walking carry over and their removal counts toward the
// new wave. A wait already running keeps its old length, and the first release then shortens the
// fresh interval: with SpawnTimeInit 0.5 the second release comes 0.3 s after the first.
void MummyAttack_SpawnMummy::OnNewTurn() {
    IsCanSpawn = true;
    NumberMummy = 0;
    TimeSpawnMummy = 0;
    SpawnTime = SpawnTimeInit;
}

void MummyAttack_SpawnMummy::OnEndGame(Side) {
    StopCoroutine(loop_);
}

}  // namespace games
