// The bot that drives the blue bomber against one person: from cell centre to cell
// centre, wandering among safe neighbours, dropping a bomb and running when a monster
// is about to come near, bombing destructible cells after each step and, on Hard, red
// when it stands next to it. It does not foresee blasts beyond the neighbouring cells.
#include "games/fight/bombman/bot.h"

#include <cmath>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "games/fight/bombman/bombs.h"
#include "games/fight/bombman/grid.h"
#include "games/fight/bombman/monsters.h"

namespace games {

using engine::Vector2Int;

namespace {
// Right, left, up, down.
constexpr Vector2Int kNeighbours[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
// Reduces an offset to its direction: 2 gives 1, -2 gives -1, 0 stays 0.
int Sign(int v) {
    return (v > 0) - (v < 0);
}
}  // namespace

// Starts the bot loop at most once. An inactive object returns before the flag is set, so a later
// call can still start it.
void BombMan_Blue::OnNewGame() {
    if (twoPlayer_ || framework::GameConfig::IsPVPMode() || botStarted_) return;
    if (!gameObject()->ActiveInHierarchy()) return;
    botStarted_ = true;
    StartCoroutine(BotMoving());
    PlayerState = BombMan_PlayerState::Moving;
}

bool BombMan_Blue::TileIsValid(Vector2Int v) {
    return BombMan_InGrid(v);
}

// The grid test comes first so that the manager is asked about cells inside the grid only.
bool BombMan_Blue::IsEmptyTile(Vector2Int v) const {
    auto* gm = BombMan_Manager();
    return TileIsValid(v) && gm && !gm->ObstacleAt(v) && !gm->BomAt(v);
}

// Looks at the cell and its four neighbours, but not for a bomb in the cell itself; IsEmptyTile
// covers that, which is why the callers ask both.
bool BombMan_Blue::IsSafeTile(Vector2Int v) const {
    auto* gm = BombMan_Manager();
    if (!gm) return false;
    if (gm->MonsterIn(v)) return false;
    // During the spawn warning: not the spawn cells nor the centre of the middle row.
    if (!Safe && v.y == 4 && v.x % 4 == 0) return false;
    for (Vector2Int d : kNeighbours) {
        const Vector2Int n = v + d;
        if (!TileIsValid(n)) continue;
        // A fuse with exactly 1.2 s left still passes; 1.19 s does not.
        if (BombMan_Bom* b = gm->BomIn(n); b && b->TimeLeft() < 1.2f) return false;
        if (gm->MonsterIn(n)) return false;
    }
    return true;
}

std::vector<Vector2Int> BombMan_Blue::GetListSafeTile(Vector2Int) const {
    std::vector<Vector2Int> list;
    for (Vector2Int d : kNeighbours) {
        const Vector2Int c = LocationInMatrix + d;
        if (IsEmptyTile(c) && IsSafeTile(c)) list.push_back(c);
    }
    return list;
}

// Besides picking the tile it leaves the step's direction in IntMoveDir, which BotMoving uses
// right afterwards. An empty list changes nothing and gives null.
BombMan_Tile* BombMan_Blue::GetRandomTile(const std::vector<Vector2Int>& list) {
    if (list.empty()) return nullptr;
    const Vector2Int c =
        list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    IntMoveDir = c - LocationInMatrix;
    auto* gm = BombMan_Manager();
    return gm ? gm->TileAt(c) : nullptr;
}

// The bot's main loop, which decides only while no walk or run is under way. MoveToTileDone and
// IsRun are the handshake: the loop sets them before starting a helper routine and the helper sets
// them back. The order matters, because a helper runs at once up to its first wait and may already
// be done when StartCoroutine returns.
engine::Routine BombMan_Blue::BotMoving() {
    for (;;) {
        auto* gm = BombMan_Manager();
        if (!gm || gm->GameOver) {
            PlayerState = BombMan_PlayerState::Idle;
            co_return;
        }
        if (!MoveToTileDone || IsRun) {
            co_await engine::NextFrame();
            continue;
        }
        // The threat scan: a monster whose next step lands one or two cells away.
        bool run = false;
        // The offsets list the four adjacent cells before those two away, so a nearer threat is
        // answered first.
        for (size_t i = 0; i < Dx.size() && !run; ++i) {
            const Vector2Int c = LocationInMatrix + Vector2Int(Dx[i], Dy[i]);
            if (!TileIsValid(c)) continue;
            for (BombMan_Monster* m : std::vector<BombMan_Monster*>(gm->MonsterList)) {
                // A monster that has not planned yet, or stands on the bot, has no next step.
                if (!m || m->IsDead || m->PathToBlue.empty() || !m->PathToBlue.front()) continue;
                // A timer at exactly 0 still counts as cooling down. While it does, the threat is
                // passed over and the bot goes on to wander.
                if (m->PathToBlue.front()->Cell() != c || !(Timer1 < 0)) continue;
                Timer1 = AttackCoolDown1;
                Attack(Side);
                // The direction toward the threat: with the bot in (6, 8) and a monster about to
                // enter (8, 8), the offset (2, 0) becomes (1, 0).
                const Vector2Int d(Sign(Dx[i]), Sign(Dy[i]));
                PlayerState = BombMan_PlayerState::Moving;
                IsRun = true;
                StartCoroutine(RunAwayExplosionArea(d));
                run = true;
                break;
            }
        }
        if (!run) {
            // The wander.
            const std::vector<Vector2Int> list = GetListSafeTile(LocationInMatrix);
            // With no safe neighbour the flags stay as they are, so the scan is repeated on the
            // next frame.
            if (BombMan_Tile* tile = GetRandomTile(list)) {
                TurnTo(IntMoveDir);
                MoveToTileDone = false;
                PlayerState = BombMan_PlayerState::Moving;
                StartCoroutine(MoveToTile(tile, IntMoveDir));
            }
        }
        co_await engine::NextFrame();
    }
}

// Only the axis of travel has a target: the tile's column for a sideways step, its row for an
// upright one. False ends the caller's walk.
bool BombMan_Blue::StepToward(BombMan_Tile* tile, Vector2Int dir) {
    if (!tile) return false;
    const float target = dir.x != 0 ? BombMan_CellCentre(tile->X()) : BombMan_CellCentre(tile->Y());
    return BombMan_StepToward(transform(), SelfRigidbody, target, dir, MoveSpeed, MaxOffset);
}

engine::Routine BombMan_Blue::MoveToTile(BombMan_Tile* tile, Vector2Int dir) {
    for (;;) {
        auto* gm = BombMan_Manager();
        if (!gm || gm->GameOver) break;
        if (!StepToward(tile, dir)) break;
        co_await engine::NextFrame();
    }
    // Reached on every way out of the loop, a null tile or a finished game included, so BotMoving
    // is not left waiting for a step that has ended.
    MoveToTileDone = true;
    SetVelocity({0, 0});
    Check();
    co_await engine::NextFrame();
}

// Setting a timer inside the loop closes it for the remaining neighbours, so one call makes at
// most one attempt per timer.
void BombMan_Blue::Check() {
    auto* gm = BombMan_Manager();
    if (!gm) return;
    const bool hard = framework::GameConfig::BotLevel() == framework::BotLevel::Hard;
    for (Vector2Int d : kNeighbours) {
        const Vector2Int n = LocationInMatrix + d;
        if (!TileIsValid(n)) continue;
        if (gm->IsObstacle[n.x][n.y] && !gm->IsIndestructible[n.x][n.y] && Timer2 < 0) {
            Timer2 = AttackCoolDown2;
            Attack(Side);
        }
        // Bombing red spends the same timer as the defence against monsters, so it also delays the
        // next bomb against them.
        if (hard && n == gm->LocationRed && Timer1 < 0) {
            Timer1 = AttackCoolDown1;
            Attack(Side);
        }
    }
}

engine::Routine BombMan_Blue::RunAwayExplosionArea(Vector2Int d) {
    auto* gm = BombMan_Manager();
    if (!gm) co_return;
    // The cell being left holds the new bomb and so is not empty; the way on has to lead somewhere
    // else.
    auto hasWayOn = [this](Vector2Int c) {
        for (Vector2Int n : kNeighbours)
            if (IsEmptyTile(c + n)) return true;
        return false;
    };
    const Vector2Int back = Vector2Int(0, 0) - d;
    TurnTo(back);
    Vector2Int c = LocationInMatrix + back;
    if (IsEmptyTile(c) && IsSafeTile(c) && hasWayOn(c)) {
        StartCoroutine(RunToTile(gm->TileAt(c), back));
        co_return;
    }
    co_await engine::Wait(0.05f);
    // Swapping the parts turns a unit direction onto the other axis: (1, 0) gives (0, 1), and (0,
    // -1) gives (-1, 0).
    const Vector2Int side(d.y, d.x);
    TurnTo(side);
    c = LocationInMatrix + side;
    if (IsEmptyTile(c) && IsSafeTile(c) && hasWayOn(c)) {
        // The manager is fetched again because it may have gone during the wait.
        if (auto* m = BombMan_Manager()) StartCoroutine(RunToTile(m->TileAt(c), side));
        co_return;
    }
    co_await engine::Wait(0.05f);
    const Vector2Int other = Vector2Int(0, 0) - side;
    TurnTo(other);
    c = LocationInMatrix + other;
    // The last try does without hasWayOn, so a dead end is accepted here.
    if (IsEmptyTile(c) && IsSafeTile(c)) {
        if (auto* m = BombMan_Manager()) StartCoroutine(RunToTile(m->TileAt(c), other));
        co_return;
    }
    engine::Debug::Log("KEt" + d.ToString());
    // Hands control back to BotMoving, which can wander again; Timer1, set with the bomb, holds
    // off another bomb and run for now.
    IsRun = false;
    PlayerState = BombMan_PlayerState::Idle;
}

// Unlike MoveToTile it ends without Check, so arriving drops no further bomb, and it also stops
// when blue is dead.
engine::Routine BombMan_Blue::RunToTile(BombMan_Tile* tile, Vector2Int dir) {
    for (;;) {
        auto* gm = BombMan_Manager();
        if (!gm || gm->GameOver || gm->DeadBlue) break;
        if (!StepToward(tile, dir)) break;
        PlayerState = BombMan_PlayerState::Moving;
        co_await engine::NextFrame();
    }
    SetVelocity({0, 0});
    // Cleared however the run ended, or BotMoving would stay idle.
    IsRun = false;
    co_await engine::NextFrame();
}

}  // namespace games
