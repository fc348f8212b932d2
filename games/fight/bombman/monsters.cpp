/*
 * Runs the spawn timeline that brings pooled monsters in two at a time, and the coroutines that
 * make each one chase, dodge, fade and return. A spawned monster runs two loops side by side: one
 * plans and starts steps, the other changes pictures and handles death. They meet only through
 * flags: OnMove means a step is under way, CanMove is false while backing off from a bomb, and
 * IsDead ends the chase. Update refreshes the cell that the walking coroutines read, and tests for
 * touches. The match state comes from the manager, looked up afresh after waits because it may be
 * gone by then.
 */
#include "games/fight/bombman/monsters.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/sound_manager.h"
#include "games/common/frame_loop.h"
#include "games/fight/bombman/grid.h"

namespace games {

using engine::Vector2;
using engine::Vector2Int;
using framework::SideEnum;

// ---- BombMan_SpawnEnemy ----------------------------------------------------------------

void BombMan_SpawnEnemy::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &BombMan_SpawnEnemy::OnNewGame);
}

void BombMan_SpawnEnemy::OnNewGame() {
    if (IsNewGame) return;  // one spawn timeline per match
    IsNewGame = true;
    StartCoroutine(SpawnEnemy());
}

// Being inactive is what marks a monster as free, so there is no separate list to keep. Spawn
// activates the left monster before asking for the right one, so the two calls cannot return the
// same object. A null result makes Spawn do nothing, and the timeline carries on.
BombMan_Monster* BombMan_SpawnEnemy::GetEnemy() {
    for (BombMan_Monster* m : Enemy_Pool)
        if (m && !m->gameObject()->ActiveSelf()) return m;
    if (!EnemyPrefab) {
        engine::Debug::LogError("BombMan: the monster spawner has no monster template");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(EnemyPrefab, transform());
    auto* m = go ? go->GetComponent<BombMan_Monster>() : nullptr;
    if (!m) {
        engine::Debug::LogError("BombMan: the monster template has no BombMan_Monster");
        return nullptr;
    }
    Enemy_Pool.push_back(m);
    return m;
}

engine::Routine BombMan_SpawnEnemy::SpawnEnemy() {
    co_await engine::Wait(DelayTime);
    for (;;) {
        auto* gm = BombMan_Manager();
        // Checked once per period, so clearing IsNewGame or ending the match stops the timeline at
        // its next round, not in the middle of a wait.
        if (!IsNewGame || !gm || gm->GameOver) co_return;
        gm->OnBlueSafe.Raise(true);
        Spawn("EnemyLeft", BombMan_Constant::Pixel * -4 + 5, 0);
        Spawn("EnemyRight", BombMan_Constant::Pixel * 4 + 5, 180);
        gm->OnBlueSafe.Raise(true);
        // The period is split 0.9 to 0.1 so that the unsafe signal comes just ahead of the next
        // pair. With SpawnTime 12 it is raised 10.8 s after a pair, 1.2 s before the next.
        co_await engine::Wait(0.9f * SpawnTime);
        if (auto* m = BombMan_Manager()) m->OnBlueSafe.Raise(false);
        co_await engine::Wait(0.1f * SpawnTime);
    }
}

// The order matters: position and cell are set while the monster is still inactive, so its first
// active frame does not use the place where it last died. OnPathFinding comes last because it
// starts no coroutines on an inactive object.
void BombMan_SpawnEnemy::Spawn(const char* name, float x, float rotation) {
    auto* gm = BombMan_Manager();
    BombMan_Monster* m = GetEnemy();
    if (!gm || !m) return;
    gm->MonsterList.push_back(m);
    m->gameObject()->SetName(name);
    m->transform()->SetLocalPosition({x, 0, 0});
    m->transform()->SetLocalEulerAngles({0, 0, rotation});
    m->CalculatePlayerLocationInMatrix();
    // A reused monster was faded to zero alpha when it died; white makes it visible again.
    if (m->SelfImage) m->SelfImage->SetColor(engine::Color::white());
    m->gameObject()->SetActive(true);
    m->OnPathFinding();
}

// ---- BombMan_Monster -------------------------------------------------------------------

bool BombMan_Monster::TileIsValid(Vector2Int v) {
    return BombMan_InGrid(v);
}

// The grid test comes first, so bombs and obstacles are looked up only for cells on the grid.
// Bombers and other monsters do not block a cell.
bool BombMan_Monster::TileCanMove(Vector2Int v) const {
    auto* gm = BombMan_Manager();
    return TileIsValid(v) && gm && !gm->BomAt(v) && !gm->ObstacleAt(v);
}

Vector2 BombMan_Monster::LocalPos() const {
    const engine::Vector3 p = transform()->LocalPosition();
    return {p.x, p.y};
}

void BombMan_Monster::CalculatePlayerLocationInMatrix() {
    const Vector2 p = LocalPos();
    LocationInMatrix = {BombMan_CellIndex(p.x, &TmpX), BombMan_CellIndex(p.y, &TmpY)};
}

void BombMan_Monster::TurnTo(Vector2Int dir) {
    auto it = Dir_Quaternion.find({dir.x, dir.y});
    if (it != Dir_Quaternion.end()) transform()->SetLocalEulerAngles({0, 0, it->second});
}

void BombMan_Monster::SetVelocity(Vector2 v) {
    if (SelfRigidbody) SelfRigidbody->SetVelocity(v);
}

bool BombMan_Monster::MatchOver() const {
    auto* gm = BombMan_Manager();
    return !gm || gm->GameOver;
}

void BombMan_Monster::OnEnable() {
    IsDead = false;
    OnMove = false;
    CanMove = true;
    if (SelfImage && !MoveSpriteList.empty()) SelfImage->SetSprite(MoveSpriteList[0]);
}

void BombMan_Monster::Start() {
    // Once per monster, so the subscription survives its reuse from the pool.
    if (auto* gm = BombMan_Manager()) subs_.Add(gm->OnExplosionBom, this, &BombMan_Monster::Check);
}

void BombMan_Monster::OnPathFinding() {
    IsDead = false;
    OnMove = false;
    CanMove = true;
    if (!gameObject()->ActiveInHierarchy()) return;
    StartCoroutine(ChangeMoveSprite());
    StartCoroutine(MoveToTarget());
}

// Red is tested before blue and only one branch runs, so a monster within reach of both gives the
// match to Blue. Once GameOver is set, neither touches nor cell updates happen.
void BombMan_Monster::Update() {
    auto* gm = BombMan_Manager();
    if (!gm || gm->GameOver) return;
    CalculatePlayerLocationInMatrix();
    const Vector2 p = LocalPos();
    // A fading dead monster still kills what it touches.
    if ((p - gm->RedPos).Magnitude() < OffsetReachTarget) {
        gm->DeadRed = true;
        gm->EndMatch(SideEnum::Blue);
        SetVelocity({0, 0});
    } else if ((p - gm->BluePos).Magnitude() < OffsetReachTarget) {
        gm->DeadBlue = true;
        gm->EndMatch(SideEnum::Red);
        SetVelocity({0, 0});
    }
}

void BombMan_Monster::Check(Vector2Int location, int explosionRange) {
    if (IsDead || !gameObject()->ActiveInHierarchy()) return;
    const Vector2 p = LocalPos();
    // The comparison below is strict and made along one axis only, from the blast cell's centre.
    // With Pixel 120, range 3 and Offset 60 the reach is 300: a monster 235 away in the same row
    // dies, one 355 away does not.
    const float reach = BombMan_Constant::Pixel * static_cast<float>(explosionRange) - Offset;
    const bool hit = (LocationInMatrix.x == location.x &&
                      std::fabs(p.y - BombMan_CellCentre(location.y)) < reach) ||
                     (LocationInMatrix.y == location.y &&
                      std::fabs(p.x - BombMan_CellCentre(location.x)) < reach);
    if (!hit) return;
    // Only the flag is set here; ChangeMoveSprite sees it at its next picture change and does the
    // fading. The early return on IsDead keeps a second blast from playing the sound again.
    IsDead = true;
    if (auto* sound = framework::SoundManager::Instance())
        sound->PlayEffect(DeadSound, 1, 1, -1, "");
    if (auto* gm = BombMan_Manager()) {
        auto& list = gm->MonsterList;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

// The search keeps its costs and back links in the grid's own tiles, which all monsters share.
// That works because it runs to its end without suspending; a co_await inside would let another
// search overwrite the links.
std::optional<std::vector<BombMan_Tile*>> BombMan_Monster::PathFinding(Vector2Int start,
                                                                       Vector2Int target) {
    auto* gm = BombMan_Manager();
    BombMan_Tile* s = gm ? gm->TileAt(start) : nullptr;
    BombMan_Tile* t = gm ? gm->TileAt(target) : nullptr;
    // A start or target off the grid has no path (a stray index never reaches the grid).
    if (!s || !t) return std::nullopt;
    std::deque<BombMan_Tile*> open{s};
    std::array<bool, BombMan_Constant::XMax * BombMan_Constant::YMax> done{}, inOpen{};
    auto key = [](Vector2Int c) { return static_cast<size_t>(c.x * BombMan_Constant::YMax + c.y); };
    inOpen[key(start)] = true;
    while (!open.empty()) {
        BombMan_Tile* cur = open.front();
        open.pop_front();
        inOpen[key(cur->Cell())] = false;
        done[key(cur->Cell())] = true;
        if (cur == t) {
            std::vector<BombMan_Tile*> path;
            // Every cell of this search points back toward the start; the bound only
            // guards against a broken chain.
            for (BombMan_Tile* c = cur; c && c != s && path.size() < done.size(); c = c->Connect)
                path.push_back(c);
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (Vector2Int n : cur->Get_Neighbour()) {
            if (!TileIsValid(n)) continue;
            // Obstacles are never entered, so a target inside one is never reached and the result
            // is none. Bombs are not looked at here; MoveToTarget checks for one in the next cell
            // only.
            if (gm->ObstacleAt(n) && n != start) continue;
            if (done[key(n)]) continue;
            BombMan_Tile* tile = gm->TileAt(n);
            if (!tile) continue;
            const int g = cur->G() + cur->CalDistance(n);
            // A queued cell changes its parent only for a strictly cheaper route, so between equal
            // routes the order of Get_Neighbour decides. A cell seen for the first time skips this
            // test, so a cost left by an earlier search is overwritten and not compared.
            if (inOpen[key(n)] && g >= tile->G()) continue;
            tile->SetG(g);
            tile->Connect = cur;
            if (!inOpen[key(n)]) {
                open.push_back(tile);
                inOpen[key(n)] = true;
            }
        }
    }
    return std::nullopt;
}

engine::Routine BombMan_Monster::MoveToTarget() {
    for (;;) {
        auto* gm = BombMan_Manager();
        if (!gm || gm->GameOver || IsDead) co_return;
        // The planner idles frame by frame until the step or retreat it started clears its flag.
        // Any coroutine that takes over movement must therefore restore OnMove or CanMove on every
        // way out, or the monster stands still.
        if (OnMove || !CanMove) {
            co_await engine::NextFrame();
            continue;
        }
        CalculatePlayerLocationInMatrix();
        // On a bomb the monster stops chasing for good and stays where it is: the blast
        // under it (its own cell is always within reach) ends it.
        if (gm->BomAt(LocationInMatrix)) {
            OnMove = false;
            co_return;
        }
        auto toRed = PathFinding(LocationInMatrix, gm->LocationRed);
        // This search overwrites the tiles' back links, but the path to red is already copied into
        // its own list and stays valid.
        auto toBlue = PathFinding(LocationInMatrix, gm->LocationBlue);
        PathToRed = toRed ? *toRed : std::vector<BombMan_Tile*>{};
        PathToBlue = toBlue ? *toBlue : std::vector<BombMan_Tile*>{};
        // No path counts as endlessly long.
        const std::vector<BombMan_Tile*>* chosen = nullptr;
        if (toRed && toBlue) {
            if (toRed->size() != toBlue->size())
                chosen = toRed->size() < toBlue->size() ? &PathToRed : &PathToBlue;
            else
                chosen = gameObject()->name() == "EnemyLeft" ? &PathToRed : &PathToBlue;
        } else if (toRed) {
            chosen = &PathToRed;
        } else if (toBlue) {
            chosen = &PathToBlue;
        }
        // An empty path means the monster already shares the target's cell, so it takes no step
        // and plans again after DelayTime.
        if (chosen && !chosen->empty() && chosen->front()) {
            BombMan_Tile* next = chosen->front();
            MoveDir = next->Cell() - LocationInMatrix;
            TurnTo(MoveDir);
            if (gm->BomAt(next->Cell())) {
                // Cleared before the retreat starts, so the loop goes straight to idling and does
                // not plan a second step meanwhile.
                CanMove = false;
                OnMove = false;
                StartCoroutine(RunAwayExplosionArea(MoveDir));
                continue;
            }
            // Under way before the step starts, so a step that ends at once is seen.
            OnMove = true;
            StartCoroutine(MoveToTile(next, MoveDir));
        }
        co_await engine::Wait(DelayTime);
        co_await engine::NextFrame();
    }
}

bool BombMan_Monster::StepToward(float target, Vector2Int dir) {
    return BombMan_StepToward(transform(), SelfRigidbody, target, dir, MoveSpeed, OffsetMove);
}

engine::Routine BombMan_Monster::MoveToTile(BombMan_Tile* tile, Vector2Int moveDir) {
    if (!CanMove || !tile) {
        OnMove = false;
        co_return;
    }
    const float target =
        moveDir.x != 0 ? BombMan_CellCentre(tile->X()) : BombMan_CellCentre(tile->Y());
    for (;;) {
        auto* gm = BombMan_Manager();
        // Update keeps LocationInMatrix current during the step, so the walk breaks off as soon as
        // the monster enters a cell with a bomb. It leaves by break so that the velocity is still
        // zeroed below.
        if (!gm || gm->GameOver || IsDead || gm->BomAt(LocationInMatrix)) break;
        if (!StepToward(target, moveDir)) break;
        co_await engine::NextFrame();
    }
    SetVelocity({0, 0});
    OnMove = false;
    co_await engine::NextFrame();
}

// Tries straight back, then one side, then the other, with a short pause before each new try.
// Moving by (0, -1) from (0, 4), it tries (0, 5), then (-1, 4), which is off the grid, then (1,
// 4). CanMove stays false throughout, and on success RunToTile sets it again.
engine::Routine BombMan_Monster::RunAwayExplosionArea(Vector2Int d) {
    co_await engine::Wait(WaitTime);
    if (!BombMan_Manager()) co_return;
    const Vector2Int own = LocationInMatrix;
    if (TileCanMove(own - d)) {
        TurnTo(Vector2Int(0, 0) - d);
        StartCoroutine(RunToTile(BombMan_Manager()->TileAt(own - d), Vector2Int(0, 0) - d));
        co_return;
    }
    co_await engine::Wait(0.05f);
    if (!BombMan_Manager()) co_return;
    const Vector2Int side(d.y, d.x);
    TurnTo(side);
    if (TileCanMove(own + side)) {
        StartCoroutine(RunToTile(BombMan_Manager()->TileAt(own + side), side));
        co_return;
    }
    co_await engine::Wait(0.05f);
    if (!BombMan_Manager()) co_return;
    TurnTo(Vector2Int(0, 0) - side);
    if (TileCanMove(own - side)) {
        StartCoroutine(RunToTile(BombMan_Manager()->TileAt(own - side), Vector2Int(0, 0) - side));
        co_return;
    }
    // Hemmed in: plan again rather than wait for good.
    CanMove = true;
}

engine::Routine BombMan_Monster::RunToTile(BombMan_Tile* tile, Vector2Int runDir) {
    if (tile) {
        const float target =
            runDir.x != 0 ? BombMan_CellCentre(tile->X()) : BombMan_CellCentre(tile->Y());
        for (;;) {
            if (MatchOver() || IsDead) break;
            if (!StepToward(target, runDir)) break;
            co_await engine::NextFrame();
        }
    }
    // Reached also when the match ends or the monster dies during the run, so the body does not
    // drift on. The pause after it delays the next plan by half a second.
    SetVelocity({0, 0});
    co_await engine::Wait(0.5f);
    CanMove = true;
    co_await engine::NextFrame();
}

engine::Routine BombMan_Monster::ChangeMoveSprite() {
    for (;;) {
        // Death is tested before the end of the match, so a monster killed just before the match
        // ends still fades and is deactivated.
        if (IsDead) {
            if (SelfImage) {
                if (DeadSprite) SelfImage->SetSprite(DeadSprite);
                engine::Tween::Fade(SelfImage, 0.0f, FadeTime);
            }
            SetVelocity({0, 0});
            // Waits slightly longer than the fade so that it finishes before deactivation, which
            // hands the monster back to GetEnemy.
            co_await engine::Wait(FadeTime + 0.1f);
            gameObject()->SetActive(false);
            co_return;
        }
        if (MatchOver()) co_return;
        co_await engine::Wait(SpriteChangeTime);
        // It may have died during the wait; going back to the top keeps a walking picture from
        // being set on a dead monster.
        if (IsDead) continue;
        if (auto sprite = NextFrame(MoveSpriteList, IndexSprite); sprite && SelfImage)
            SelfImage->SetSprite(sprite);
    }
}

}  // namespace games
