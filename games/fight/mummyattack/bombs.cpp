/*
 * Two once-a-second countdowns place pooled bombs, and each bomb then watches the distances to
 * mummies and soldiers every frame. A placement runs from the timer through PlaceBomb, which takes
 * an object from the pool, resets it with SetData and moves it to its spot. When something comes
 * close enough, Update starts the Explode routine, which despawns the bomb at its end, and
 * announces the removal through the game manager. Both timers start on the new-game event and stop
 * on the end-of-game event, but only the marker timer keeps a list of its bombs.
 */
#include "games/fight/mummyattack/bombs.h"

#include <algorithm>
#include <cmath>

#include "engine/format.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/common/frame_loop.h"
#include "games/fight/mummyattack/bot.h"
#include "games/fight/mummyattack/game_manager.h"
#include "games/fight/mummyattack/mummies.h"
#include "games/fight/mummyattack/soldiers.h"

namespace games {

using engine::Vector2;
using Side = framework::SideEnum;

Vector2 MummyAttack_RandomSpot(float ratio) {
    const float x = engine::Random::Range(-5 * ratio, 5 * ratio);
    // Only x follows the aspect ratio: at 0.5 it spans -2.5 to 2.5, while y keeps its span on
    // every screen. A ratio of 0 would put every spot on the line x = 0, so callers set Ratio in
    // Start first.
    const float y = engine::Random::Range(-4.5f, 4.5f);
    return {x, y};
}

namespace {
MummyAttack_Bomb* PlaceBomb(const engine::Prefab& prefab, Vector2 at,
                            MummyAttack_SpawnMummy* mummies, MummyAttack_Red* red,
                            MummyAttack_Blue* blue) {
    auto* bomb = framework::PoolingSystem::Spawn<MummyAttack_Bomb>(prefab);
    if (!bomb) {
        engine::Debug::LogError("MummyAttack: the bomb template has no MummyAttack_Bomb");
        return nullptr;
    }
    // A pooled bomb still carries the flag, sprite and targets of its last use, so they are
    // replaced on every spawn.
    bomb->SetData(mummies, red, blue);
    bomb->transform()->SetPosition({at.x, at.y, 0});
    return bomb;
}

float DistanceTo(const engine::Component* c, Vector2 from) {
    // A missing object counts as infinitely far away, so every "within range" test on it fails
    // without a null check of its own.
    return c ? Vector2::Distance(Vector2(c->transform()->Position()), from) : INFINITY;
}
}  // namespace

// ---- MummyAttack_Bomb --------------------------------------------------------------------

void MummyAttack_Bomb::Awake() {
    // Explode overwrites the sprite, so the first picture is kept here for SetData to put back.
    if (BombSpriteRenderer) bombLook_ = BombSpriteRenderer->GetSprite();
}

void MummyAttack_Bomb::SetData(MummyAttack_SpawnMummy* spawnMummy, MummyAttack_Red* red,
                               MummyAttack_Blue* blue) {
    SpawnMummy = spawnMummy;
    Red = red;
    Blue = blue;
    // Left true from an earlier blast, this would make the reused bomb ignore both soldiers.
    IsExplode = false;
    if (BombSpriteRenderer) BombSpriteRenderer->SetSprite(bombLook_);
    if (BombAreaSpriteRenderer) BombAreaSpriteRenderer->SetEnabled(true);
}

void MummyAttack_Bomb::Update() {
    auto* gm = MummyAttack_GameManager::Instance();
    if (!gm) return;
    const Vector2 me(transform()->Position());
    DistanceToRed = DistanceTo(Red, me);
    DistanceToBlue = DistanceTo(Blue, me);
    if (SpawnMummy) {
        // By index, read afresh: each mummy blown up leaves the list at once.
        const std::vector<MummyAttack_Mummy*>& list = SpawnMummy->ListMummy;
        for (size_t i = 0; i < list.size(); ++i) {
            MummyAttack_Mummy* m = list[i];
            if (!m || DistanceTo(m, me) > RangeBombToMummy) continue;
            // IsExplode stays false for a mummy's blast, so a soldier who steps within 1 unit
            // while it plays still loses.
            if (gameObject()->ActiveInHierarchy()) StartCoroutine(Explode(0.05f));
            gm->OnRemoveBombFormList.Raise(this);
            gm->OnDesSpawnMummy.Raise(m);
        }
    }
    // The events raised above run other objects' handlers, so the active state is read afresh
    // before a routine is started or the match ended.
    if (!gameObject()->ActiveInHierarchy()) return;
    // Blue is tested first and sets the flag that red's test also reads. With both at 0.9 units
    // only blue's branch runs, so blue loses.
    if (DistanceToBlue <= 1 && !IsExplode) {
        // The bomb stays active for the whole blast, and without this flag each of those frames
        // would end the match again.
        IsExplode = true;
        StartCoroutine(Explode(0.1f));
        gm->OnRemoveBombFormList.Raise(this);
        gm->EndGame(Side::Blue);
    }
    if (DistanceToRed <= 1 && !IsExplode) {
        IsExplode = true;
        StartCoroutine(Explode(0.1f));
        gm->OnRemoveBombFormList.Raise(this);
        gm->EndGame(Side::Red);
    }
}

engine::Routine MummyAttack_Bomb::Explode(float step) {
    framework::PlaySoundEffect(ExplodeSound);
    if (BombAreaSpriteRenderer) BombAreaSpriteRenderer->SetEnabled(false);
    for (int i = 0; i < 6; ++i) {
        engine::SpritePtr frame = FrameAt(ListSprite, i);
        // A missing frame leaves the previous sprite up but still takes its step, so the length
        // stays six steps: 0.3 s at 0.05 and 0.6 s at 0.1.
        if (BombSpriteRenderer && frame) BombSpriteRenderer->SetSprite(std::move(frame));
        co_await engine::Wait(step);
    }
    // The first sequence to end takes the bomb back, which ends the others.
    framework::PoolingSystem::Despawn(gameObject());
}

// ---- MummyAttack_SpawnBombs --------------------------------------------------------------

void MummyAttack_SpawnBombs::Start() {
    Ratio = engine::Screen::Aspect();
    NewRandomPos();
    ShowCount(10);
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &MummyAttack_SpawnBombs::OnNewGame);
    if (auto* gm = MummyAttack_GameManager::Instance()) {
        subs_.Add(gm->OnEndGame, this, &MummyAttack_SpawnBombs::OnEndGame);
        subs_.Add(gm->OnNewTurn, this, &MummyAttack_SpawnBombs::OnNewTurn);
        subs_.Add(gm->OnRemoveBombFormList, this, &MummyAttack_SpawnBombs::OnRemoveBombFormList);
    }
}

void MummyAttack_SpawnBombs::NewRandomPos() {
    // The spot is drawn a whole countdown ahead, which lets the marker show where the bomb will
    // lie.
    RandomPos = MummyAttack_RandomSpot(Ratio);
    if (BgCoolDown) BgCoolDown->transform()->SetPosition({RandomPos.x, RandomPos.y, 0});
}

void MummyAttack_SpawnBombs::ShowCount(int n) {
    if (TextCoolDown) TextCoolDown->SetText(engine::Format("{0}", n));
}

void MummyAttack_SpawnBombs::OnNewGame() {
    if (IsRoutineRunning(loop_)) return;  // one countdown per match
    loop_ = StartCoroutine(OnSpawnBomb());
}

engine::Routine MummyAttack_SpawnBombs::OnSpawnBomb() {
    for (;;) {
        ShowCount(TimeCoolDownSpawnBomb);
        // The number is shown before it is lowered, so the pass at 0 s shows 10 and the pass at 9
        // s brings the count from 1 to 0 and places the bomb. After the reset a full ten passes
        // follow, so the next bomb comes at 19 s.
        TimeCoolDownSpawnBomb -= 1;
        if (TimeCoolDownSpawnBomb <= 0) {
            PointPosition = RandomPos;
            if (MummyAttack_Bomb* bomb =
                    PlaceBomb(BombPrefab, PointPosition, SpawnMummy, Red, Blue)) {
                ListBomb.push_back(bomb);
                // The bot and the mummies walk round the new bomb.
                if (auto* gm = MummyAttack_GameManager::Instance()) gm->OnBake.Raise();
            }
            TimeCoolDownSpawnBomb = 10;
            // This overwrites the "1" set earlier in the same pass, so the marker goes from 2
            // straight to 10.
            ShowCount(10);
            NewRandomPos();
        }
        co_await engine::Wait(1);
    }
}

void MummyAttack_SpawnBombs::OnRemoveBombFormList(MummyAttack_Bomb* bomb) {
    auto it = std::find(ListBomb.begin(), ListBomb.end(), bomb);
    // Bombs of the second timer raise this event too; they are not in the list and are passed
    // over.
    if (it != ListBomb.end()) ListBomb.erase(it);
}

void MummyAttack_SpawnBombs::OnNewTurn() {
    // The bombs are despawned directly, without the removal event, whose handler would erase from
    // the list during this loop.
    for (MummyAttack_Bomb* bomb : ListBomb) framework::PoolingSystem::Despawn(bomb->gameObject());
    ListBomb.clear();
}

void MummyAttack_SpawnBombs::OnEndGame(Side) {
    StopCoroutine(loop_);
}

// ---- MummyAttack_SpawnPlayer -------------------------------------------------------------

void MummyAttack_SpawnPlayer::Start() {
    Ratio = engine::Screen::Aspect();
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &MummyAttack_SpawnPlayer::OnNewGame);
    if (auto* gm = MummyAttack_GameManager::Instance())
        subs_.Add(gm->OnEndGame, this, &MummyAttack_SpawnPlayer::OnEndGame);
}

void MummyAttack_SpawnPlayer::OnNewGame() {
    if (IsRoutineRunning(loop_)) return;
    loop_ = StartCoroutine(OnSpawnBomb());
}

engine::Routine MummyAttack_SpawnPlayer::OnSpawnBomb() {
    for (;;) {
        const std::string count = engine::Format("{0}", TimeCoolDownSpawnBomb);
        if (TextCoolDownRed) TextCoolDownRed->SetText(count);
        if (TextCoolDownBlue) TextCoolDownBlue->SetText(count);
        TimeCoolDownSpawnBomb -= 1;
        // The labels are not rewritten here, so "1" stands for one more second after the bomb
        // lands at 14 s; the next bomb follows at 29 s.
        if (TimeCoolDownSpawnBomb <= 0) {
            PointPosition = MummyAttack_RandomSpot(Ratio);
            // The result is dropped: the bomb joins no list and no bake is raised, so new waves do
            // not clear it and the bot's flee check does not see it.
            PlaceBomb(BombPrefab, PointPosition, SpawnMummy, Red, Blue);
            TimeCoolDownSpawnBomb = 15;
        }
        co_await engine::Wait(1);
    }
}

void MummyAttack_SpawnPlayer::OnEndGame(Side) {
    StopCoroutine(loop_);
}

}  // namespace games
