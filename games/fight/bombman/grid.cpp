/*
 * Builds the board when the countdown starts, keeps the shared record of blocked cells and bombs,
 * and turns blasts into broken cells and a match result. The build fills TileList and the obstacle
 * flags on the manager. A destructible tile reads those flags in Start, subscribes to
 * OnExplosionBom, and clears its own obstacle flag once its breaking pictures have run. Bombers
 * are judged apart from the tiles, by Check, which uses their stored cells and positions and ends
 * the match through EndMatch.
 */
#include "games/fight/bombman/grid.h"

#include <cmath>
#include <cstdlib>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"
#include "games/fight/bombman/bombs.h"
#include "games/fight/bombman/monsters.h"

namespace games {

using engine::Vector2Int;
using framework::SideEnum;

// Truncation goes toward zero, so the rounding step must point away from zero on both sides. For
// 181, t is 1 and the remainder 61, giving 1 + 1 + 4 = 6; for -61, t is 0 and the step -1, giving
// 3.
int BombMan_CellIndex(float p, int* step) {
    int t = static_cast<int>(std::trunc(p / BombMan_Constant::Pixel));
    const float r = std::fmod(std::fabs(p), BombMan_Constant::Pixel);
    int s = 0;
    // The strict comparison leaves a remainder of exactly 60 with the cell nearer the centre: 180
    // gives 5, not 6.
    if (r > BombMan_Constant::Pixel / 2) s = p >= 0 ? 1 : -1;
    if (step) *step = s;
    return t + s + BombMan_Constant::XMax / 2;
}

// On false the body's velocity is left as it was, so the caller has to stop or redirect it.
// Without a body the answer can still be true, though nothing moves.
bool BombMan_StepToward(engine::Transform* walker, engine::Rigidbody2D* body, float target,
                        Vector2Int dir, float speed, float tolerance) {
    const engine::Vector3 p = walker->LocalPosition();
    const bool alongX = dir.x != 0;
    const float own = alongX ? p.x : p.y;
    const float sign = static_cast<float>(alongX ? dir.x : dir.y);
    if (std::fabs(own - target) <= tolerance) return false;
    // A negative product means the target lies behind the walking direction. Walking right with
    // own 125 and target 120 gives -5 × 1, so the walker is put back on 120; the other axis keeps
    // its value.
    if ((target - own) * sign < 0) {
        walker->SetLocalPosition(alongX ? engine::Vector3(target, p.y, p.z)
                                        : engine::Vector3(p.x, target, p.z));
        return false;
    }
    if (body) body->SetVelocity(engine::Vector2(dir) * speed);
    return true;
}

// ---- BombMan_GameManager ---------------------------------------------------------------

void BombMan_GameManager::Check(Vector2Int location, int explosionRange) {
    if (GameOver) return;
    // Range 3 with Offset 60 gives a reach of 300 canvas units. The test below is strict, so a
    // reach of 0 hits nobody, not even a bomber on the bomb's cell.
    const float reach = BombMan_Constant::Pixel * static_cast<float>(explosionRange) - Offset;
    const float bx = BombMan_CellCentre(location.x), by = BombMan_CellCentre(location.y);
    // The bomber's cell decides whether row or column is shared, while the distance along it comes
    // from the real position, so a bomber between two cells is measured exactly.
    auto hit = [&](Vector2Int cell, engine::Vector2 pos) {
        return (cell.x == location.x && std::fabs(pos.y - by) < reach) ||
               (cell.y == location.y && std::fabs(pos.x - bx) < reach);
    };
    // Both bombers are tested before the result is chosen; ending the match after the first hit
    // would turn a draw into a win.
    if (hit(LocationRed, RedPos)) DeadRed = true;
    if (hit(LocationBlue, BluePos)) DeadBlue = true;
    if (DeadRed || DeadBlue)
        EndMatch(DeadRed && DeadBlue ? SideEnum::None : (DeadRed ? SideEnum::Blue : SideEnum::Red));
}

bool BombMan_GameManager::EndMatch(SideEnum winner) {
    return RaiseGameOverOnce(GameOver, winner);
}

bool BombMan_GameManager::ObstacleAt(Vector2Int c) const {
    return !BombMan_InGrid(c) || IsObstacle[c.x][c.y];
}
bool BombMan_GameManager::IndestructibleAt(Vector2Int c) const {
    return !BombMan_InGrid(c) || IsIndestructible[c.x][c.y];
}
bool BombMan_GameManager::BomAt(Vector2Int c) const {
    return BombMan_InGrid(c) && IsBom[c.x][c.y];
}

// Null also comes back before the countdown, while TileList is still empty, and for a cell whose
// template had no tile component, so callers must test the result.
BombMan_Tile* BombMan_GameManager::TileAt(Vector2Int c) const {
    if (!BombMan_InGrid(c) || c.x >= static_cast<int>(TileList.size())) return nullptr;
    const auto& column = TileList[static_cast<size_t>(c.x)];
    return c.y < static_cast<int>(column.size()) ? column[static_cast<size_t>(c.y)] : nullptr;
}

void BombMan_GameManager::SetBom(Vector2Int c, bool value) {
    if (!BombMan_InGrid(c)) {
        engine::Debug::LogWarning(engine::Format("BombMan: no cell {0} for a bomb", c.ToString()));
        return;
    }
    IsBom[c.x][c.y] = value;
}

void BombMan_GameManager::SetObstacle(Vector2Int c, bool value) {
    if (!BombMan_InGrid(c)) {
        engine::Debug::LogWarning(engine::Format("BombMan: no cell {0} to block", c.ToString()));
        return;
    }
    IsObstacle[c.x][c.y] = value;
}

// Dead monsters may still be in the list, so IsDead is tested as well as the cell.
bool BombMan_GameManager::MonsterIn(Vector2Int c) const {
    for (const BombMan_Monster* m : MonsterList)
        if (m && !m->IsDead && m->LocationInMatrix == c) return true;
    return false;
}

BombMan_Bom* BombMan_GameManager::BomIn(Vector2Int c) const {
    for (BombMan_Bom* b : BomList)
        if (b && b->LocationInMatrix == c) return b;
    return nullptr;
}

// ---- BombMan_Tile ----------------------------------------------------------------------

void BombMan_Tile::SetImage(engine::SpritePtr sprite) {
    if (SelfImage) SelfImage->SetSprite(std::move(sprite));
}

std::vector<Vector2Int> BombMan_Tile::Get_Neighbour() const {
    std::vector<Vector2Int> out;
    out.reserve(NeighbourList.size());
    for (Vector2Int d : NeighbourList) out.push_back(Cell() + d);
    return out;
}

// Whole canvas units, so costs add up without rounding: from (1, 1) to (4, 3) it is 120 × (3 + 2)
// = 600.
int BombMan_Tile::CalDistance(Vector2Int target) const {
    return static_cast<int>(BombMan_Constant::Pixel) *
           (std::abs(x_ - target.x) + std::abs(y_ - target.y));
}

// Relies on the coordinates and obstacle flags being set already: the build writes them after
// instantiating the tile, and a tile that read them earlier would not subscribe to blasts.
void BombMan_Tile::Start() {
    auto* gm = BombMan_GameManager::Instance();
    if (!gm || !BombMan_InGrid(Cell())) return;
    // Only destructible cells listen for blasts.
    if (gm->IsObstacle[x_][y_] && !gm->IsIndestructible[x_][y_])
        subs_.Add(gm->OnExplosionBom, this, &BombMan_Tile::OnExplosionBom);
}

void BombMan_Tile::OnExplosionBom(Vector2Int locationBom, int explosionRange) {
    if (IsBroken) return;
    // Nothing between the bomb and the cell shields it.
    const bool inColumn = x_ == locationBom.x && std::abs(y_ - locationBom.y) < explosionRange;
    // The range counts the bomb's own cell, so range 2 reaches one cell away and range 1 none
    // beyond the bomb.
    const bool inRow = y_ == locationBom.y && std::abs(x_ - locationBom.x) < explosionRange;
    if (!inColumn && !inRow) return;
    if (!gameObject()->ActiveInHierarchy()) return;
    StartCoroutine(Broken());
}

engine::Routine BombMan_Tile::Broken() {
    // Set before the first wait, so a second blast during the break is ignored and cannot start
    // another countdown.
    IsBroken = true;
    co_await engine::Wait(SpriteChangeTime);
    for (size_t i = 0; i < ListBrokenSprite.size(); ++i) {
        SetImage(ListBrokenSprite[i]);
        co_await engine::Wait(SpriteChangeTime);
    }
    // Free from now on: walking and the search may pass.
    if (auto* gm = BombMan_GameManager::Instance()) gm->SetObstacle(Cell(), false);
    // Comes last because this coroutine belongs to the object being switched off; the obstacle
    // flag has to be cleared first.
    gameObject()->SetActive(false);
}

// ---- BombMan_SpawnObstacle -------------------------------------------------------------

void BombMan_SpawnObstacle::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &BombMan_SpawnObstacle::OnStartCountdown);
}

void BombMan_SpawnObstacle::OnStartCountdown() {
    auto* gm = BombMan_GameManager::Instance();
    // One grid per match: a second countdown in the same scene keeps the first.
    if (!gm || built_) return;
    // The test comes before built_ is set, so a missing template does not use up the single build.
    if (!Tile) {
        engine::Debug::LogError("BombMan: the grid has no cell template");
        return;
    }
    built_ = true;
    const int last = BombMan_Constant::XMax - 1;
    for (int x = 0; x < BombMan_Constant::XMax; ++x) {
        std::vector<BombMan_Tile*> column;
        for (int y = 0; y < BombMan_Constant::YMax; ++y) {
            engine::GameObject* go = engine::Instantiate(Tile, transform());
            auto* tile = go ? go->GetComponent<BombMan_Tile>() : nullptr;
            if (!tile) {
                engine::Debug::LogError("BombMan: the cell template has no BombMan_Tile");
                // The null keeps the later rows in place, so that TileList[x][y] still means row
                // y.
                column.push_back(nullptr);
                continue;
            }
            tile->SetX(x);
            tile->SetY(y);
            go->transform()->SetLocalPosition(
                {BombMan_Constant::Pixel * x - 480, BombMan_Constant::Pixel * y - 480, 0});
            // The outer ring stays free. Inside it, odd-odd cells are fixed (4 × 4 = 16) and
            // even-even cells can break (3 × 3 = 9); cells of mixed parity form the corridors
            // between them.
            const bool ring = x == 0 || y == 0 || x == last || y == last;
            const bool indestructible = !ring && x % 2 == 1 && y % 2 == 1;
            const bool destructible = !ring && x % 2 == 0 && y % 2 == 0;
            if (indestructible || destructible) {
                if (tile->SelfImage) tile->SelfImage->SetEnabled(true);
                go->SetName(indestructible ? "Indestructible" : "Destructible");
                tile->SetImage(indestructible ? Indestructible : Destructible);
                gm->IsObstacle[x][y] = true;
                if (indestructible) gm->IsIndestructible[x][y] = true;
            }
            column.push_back(tile);
        }
        gm->TileList.push_back(std::move(column));
    }
}

}  // namespace games
