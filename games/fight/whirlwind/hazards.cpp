/*
 * Two independent clocks feed the field: one counts frames of live play and launches a warning
 * followed by its fireball, the other is a once-a-second routine that places items. Both start on
 * the hub's new-game event. Fireballs and items come from the pool, and on touching a runner they
 * report to the manager, whose removal events take them off the spawners' lists. Pooled objects
 * are set up again after each spawn, because they keep the state of their last use.
 */
#include "games/fight/whirlwind/hazards.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/common/contact_names.h"
#include "games/common/frame_loop.h"
#include "games/common/side_walls.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;

namespace {
WhirlwindBattle_GameManager* Manager() {
    return WhirlwindBattle_GameManager::Instance();
}
bool AgainstBot() {
    return !framework::GameConfig::IsPVPMode();
}
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    // Takes out every entry equal to the item and does nothing if there is none. The object itself
    // is not deleted.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

// ---- WhirlwindBattle_SpawnWarningZone --------------------------------------------------

void WhirlwindBattle_SpawnWarningZone::Start() {
    Ratio = engine::Screen::Aspect();
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &WhirlwindBattle_SpawnWarningZone::OnNewGame);
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnEndTurn, this, &WhirlwindBattle_SpawnWarningZone::OnEndTurn);
        subs_.Add(gm->OnNewTurnSpawnWarningZone, this,
                  &WhirlwindBattle_SpawnWarningZone::OnNewTurnSpawnWarningZone);
        subs_.Add(gm->OnRemoveFireBallFormList, this,
                  &WhirlwindBattle_SpawnWarningZone::OnRemoveFireBallFormList);
    }
}

void WhirlwindBattle_SpawnWarningZone::Update() {
    // False before the first new game and from a turn's end to the next turn, so the count stands:
    // 5 s played before a hit leave 3 s to play after the respawn.
    if (!IsNewTurn) return;
    // Counted over live play only and never reset by a turn end.
    CoolDownSapawn += engine::Time::DeltaTime();
    if (CoolDownSapawn >= kPeriod) {
        StartCoroutine(SpawnWarningZone());
        CoolDownSapawn = 0;
    }
}

void WhirlwindBattle_SpawnWarningZone::OnRemoveFireBallFormList(WhirlwindBattle_FireBall* ball) {
    Erase(ListFireBall, ball);
}

engine::Routine WhirlwindBattle_SpawnWarningZone::SpawnWarningZone() {
    framework::PlaySoundEffect(WarningSound);
    // One draw settles the arrow, the starting edge and the flight direction, so the three agree.
    const int randomDir = engine::Random::Range(0, 10);
    const float randomYPosition = engine::Random::Range(-4.5f, 3.0f);
    const bool fromLeft = randomDir < 5;
    const Vector3 zoneAt{0, randomYPosition, 0};
    if (auto* zone = framework::PoolingSystem::Spawn<WhirlwindBattle_WarningZone>(
            WarningZonePrefab, zoneAt, engine::Quaternion()))
        zone->SetData(fromLeft ? RightArrow : LeftArrow);
    if (AgainstBot())
        if (auto* gm = Manager()) gm->OnGetWarningZonePosition.Raise({zoneAt.x, zoneAt.y});
    // A started warning runs to its end, whatever happens to the turn meanwhile.
    co_await engine::Wait(kWarningTime);
    // Two units beyond the visible side: at an aspect of 0.5 and a half height of 5, the ball
    // starts 4.5 units from the centre.
    const float edge = kViewHalfHeight * Ratio + 2;
    auto* ball = framework::PoolingSystem::Spawn<WhirlwindBattle_FireBall>(
        FireBallPrefab, {fromLeft ? -edge : edge, randomYPosition, 0}, engine::Quaternion());
    if (!ball) co_return;
    ListFireBall.push_back(ball);
    // Must follow the spawn: a ball that hit someone went back to the pool with no speed and its
    // collider off, and this restores both.
    ball->SetData(fromLeft);
}

// ---- WhirlwindBattle_WarningZone -------------------------------------------------------

void WhirlwindBattle_WarningZone::SetData(engine::SpritePtr arrow) {
    if (ArrowDirSpriteRenderer) ArrowDirSpriteRenderer->SetSprite(std::move(arrow));
}

// Runs at each showing, so a reused zone gets its timer again. With the default of 1 s the zone is
// gone a second before its fireball comes.
void WhirlwindBattle_WarningZone::OnEnable() {
    StartCoroutine(DesSpawnWarningZone());
}

engine::Routine WhirlwindBattle_WarningZone::DesSpawnWarningZone() {
    co_await engine::Wait(TimeDesSpawn);
    framework::PoolingSystem::Despawn(gameObject());
}

// ---- WhirlwindBattle_FireBall ----------------------------------------------------------

void WhirlwindBattle_FireBall::OnEnable() {
    StartCoroutine(DesSpawnFireBall(kLifeTime));
}

engine::Routine WhirlwindBattle_FireBall::DesSpawnFireBall(float seconds) {
    co_await engine::Wait(seconds);
    framework::PoolingSystem::Despawn(gameObject());
}

void WhirlwindBattle_FireBall::SetData(bool isLeftDir) {
    Speed = InitSpeed;
    if (Collider) Collider->SetEnabled(true);
    IsLeftDir = isLeftDir;
    if (LeftFire) LeftFire->SetActive(isLeftDir);
    if (RightFire) RightFire->SetActive(!isLeftDir);
}

void WhirlwindBattle_FireBall::Update() {
    Vector3 p = transform()->Position();
    // IsLeftDir means the ball came from the left, so it moves towards positive x.
    p.x += (IsLeftDir ? 1.0f : -1.0f) * Speed * engine::Time::DeltaTime();
    p.z = 0;
    transform()->SetPosition(p);
}

void WhirlwindBattle_FireBall::OnEndTurn() {
    Speed = 0;
    if (Collider) Collider->SetEnabled(false);
    // The flight timer has to go before the new one starts. Left running, it would take a ball
    // that hit 3.5 s into its flight away after 0.5 s instead of 1 s; stopping after the start
    // would end the new timer too.
    StopAllCoroutines();
    StartCoroutine(DesSpawnFireBall(kAfterHit));
}

void WhirlwindBattle_FireBall::OnTriggerEnter2D(engine::Collider2D* other) {
    for (SideEnum side : {SideEnum::Red, SideEnum::Blue}) {
        if (!NameHas(other, side == SideEnum::Red ? "Red" : "Blue")) continue;
        // The ball is stopped and its collider switched off before the manager hears of the hit,
        // so the turn change starts with a ball that can't strike again.
        OnEndTurn();
        if (auto* gm = Manager()) {
            gm->PlayerTringgerFireBall(side);
            gm->OnRemoveFireBallFormList.Raise(this);
        }
    }
}

// ---- WhirlwindBattle_Fire --------------------------------------------------------------

void WhirlwindBattle_Fire::OnEnable() {
    StartCoroutine(AnimationFire(0.1f));
}

engine::Routine WhirlwindBattle_Fire::AnimationFire(float seconds) {
    for (;;) {
        // Without a frame the picture stays as it is, but the wait below is still reached, so the
        // endless loop gives way on every round.
        if (Picture)
            if (engine::SpritePtr frame = NextFrame(ListSpritrFire, IndexRedSpriteRenderer))
                Picture->SetSprite(frame);
        co_await engine::Wait(seconds);
    }
}

// ---- WhirlwindBattle_Item --------------------------------------------------------------

void WhirlwindBattle_Item::SetData(WhirlwindBattle_ItemsEnum kind, engine::SpritePtr icon) {
    ItemsEnum = kind;
    if (SpriteRendererIcon) SpriteRendererIcon->SetSprite(std::move(icon));
}

void WhirlwindBattle_Item::OnTriggerEnter2D(engine::Collider2D* other) {
    SideEnum side;
    if (NameHas(other, "Red"))
        side = SideEnum::Red;
    else if (NameHas(other, "Blue"))
        side = SideEnum::Blue;
    else
        return;
    // The effect and the list removal come first and the return to the pool last. Contacts that
    // are neither runner's have already left above, and the item stays for them.
    if (auto* gm = Manager()) {
        gm->OnIncreaseHeartOrAxe(side, ItemsEnum);
        gm->OnRemoveItemFormList.Raise(this);
        if (AgainstBot()) gm->OnSetIsSpawnItem.Raise();
    }
    framework::PoolingSystem::Despawn(gameObject());
}

// ---- WhirlwindBattle_SpawnItems --------------------------------------------------------

void WhirlwindBattle_SpawnItems::Start() {
    Ratio = engine::Screen::Aspect();
    // Needs Ratio from the line above: the first spot must be known before the first countdown, as
    // the marker stands there throughout.
    DrawSpot();
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &WhirlwindBattle_SpawnItems::OnNewGame);
    // Turn ends are not subscribed to, so items keep their rhythm through a respawn.
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnEndGame, this, &WhirlwindBattle_SpawnItems::OnEndGame);
        subs_.Add(gm->OnRemoveItemFormList, this,
                  &WhirlwindBattle_SpawnItems::OnRemoveItemFormList);
    }
}

void WhirlwindBattle_SpawnItems::DrawSpot() {
    // Keeps the spot half a unit inside each side: with an aspect of 0.5, half is 2.5 and x lies
    // between -2 and 2.
    const float half = kViewHalfHeight * Ratio;
    RandomPos = {engine::Random::Range(0.5f - half, half - 0.5f),
                 engine::Random::Range(-4.5f, 4.5f)};
    if (BgCoolDown) BgCoolDown->transform()->SetPosition({RandomPos.x, RandomPos.y, 0});
}

void WhirlwindBattle_SpawnItems::OnNewGame() {
    // A second routine would count the same TimeCoolDown down twice a second. The count is not
    // reset here, so a restarted routine goes on from where it stopped.
    if (loop_ && IsRoutineRunning(loop_)) return;
    loop_ = StartCoroutine(SpawnItems());
}

void WhirlwindBattle_SpawnItems::OnEndGame() {
    if (loop_) StopCoroutine(loop_);
}

void WhirlwindBattle_SpawnItems::OnRemoveItemFormList(WhirlwindBattle_Item* item) {
    Erase(ListItem, item);
}

engine::Routine WhirlwindBattle_SpawnItems::SpawnItems() {
    for (;;) {
        if (TextCoolDown) TextCoolDown->SetText(engine::Format("{0}", TimeCoolDown));
        TimeCoolDown -= 1;
        // The count is shown before it is lowered, so from 10 the first item comes 9 s after the
        // start. The "1" is replaced by "10" in the same step, and later items follow every 10 s.
        if (TimeCoolDown <= 0) {
            auto* item = framework::PoolingSystem::Spawn<WhirlwindBattle_Item>(
                ItemPrefab, {RandomPos.x, RandomPos.y, 0}, engine::Quaternion());
            if (item) {
                ListItem.push_back(item);
                // The draw gives 0 to 8, so six of nine items are hearts.
                if (engine::Random::Range(0, 9) < 6)
                    item->SetData(WhirlwindBattle_ItemsEnum::HeartItem, HeartSprite);
                else
                    item->SetData(WhirlwindBattle_ItemsEnum::AxeItem, AxeSprite);
            }
            TimeCoolDown = kCountdown;
            if (TextCoolDown) TextCoolDown->SetText(engine::Format("{0}", TimeCoolDown));
            // Only after the item has taken the old spot; the marker moves on to the next one at
            // once.
            DrawSpot();
        }
        // Tested after the lowering and the reset: the bot is told at 4, 3, 2 and 1, which is 5 to
        // 8 s into the first countdown, and not in the step that places the item.
        if (TimeCoolDown <= 4 && AgainstBot())
            if (auto* gm = Manager()) gm->OnGetItemsPosition.Raise(RandomPos);
        co_await engine::Wait(1);
    }
}

}  // namespace games
