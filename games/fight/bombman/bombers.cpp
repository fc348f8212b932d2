/*
 * Runs the two players: each frame a player is held on the grid, steered by its joystick and
 * reported to the manager. Attack events place bombs in the player's current cell, and those bombs
 * then close cells to movement. Blue reuses Red's methods but waits for the countdown to learn the
 * match mode, and calls Moving only in a two-player match. A separate routine picks the picture
 * from PlayerState, so movement code only has to set that state.
 */
#include "games/fight/bombman/bombers.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/sound_manager.h"
#include "games/common/frame_loop.h"
#include "games/fight/bombman/bombs.h"
#include "games/fight/bombman/bot.h"
#include "games/fight/bombman/grid.h"

namespace games {

using engine::Vector2;
using engine::Vector2Int;
using framework::SideEnum;

namespace {
// At or above (right of) the centre line of its cell: the remainder of the coordinate
// by 120, taken positive, is at most 60.
bool AtOrPastCentre(float p) {
    // fmod keeps the sign of p, hence the shift: 30 stays 30 and passes, while -30 becomes 90 and
    // fails.
    float r = std::fmod(p, BombMan_Constant::Pixel);
    if (p < 0) r += BombMan_Constant::Pixel;
    return r <= BombMan_Constant::Pixel / 2;
}
}  // namespace

// ---- BombMan_Red -----------------------------------------------------------------------

Vector2 BombMan_Red::LocalPos() const {
    const engine::Vector3 p = transform()->LocalPosition();
    return {p.x, p.y};
}

void BombMan_Red::SetVelocity(Vector2 v) {
    if (SelfRigidbody) SelfRigidbody->SetVelocity(v);
}

void BombMan_Red::CalculatePlayerLocationInMatrix() {
    const Vector2 p = LocalPos();
    LocationInMatrix = {BombMan_CellIndex(p.x, &TmpX), BombMan_CellIndex(p.y, &TmpY)};
}

void BombMan_Red::TurnTo(Vector2Int dir) {
    auto it = Dir_Quaternion.find(dir);
    // A direction missing from the table leaves the player facing as before.
    if (it != Dir_Quaternion.end()) transform()->SetLocalEulerAngles({0, 0, it->second});
}

void BombMan_Red::Start() {
    CalculatePlayerLocationInMatrix();
    if (auto* gm = BombMan_Manager()) subs_.Add(gm->OnAttack, this, &BombMan_Red::Attack);
    StartPictures();
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnGameOver, this, &BombMan_Red::OnDeadSound);
}

void BombMan_Red::Update() {
    KeepOnGrid();
    Moving();
    WritePosition();
}

// Publishes position and cell under the player's own side; the cell is the last one calculated,
// not one worked out here.
void BombMan_Red::WritePosition() {
    auto* gm = BombMan_Manager();
    if (!gm) return;
    if (Side == SideEnum::Red) {
        gm->RedPos = LocalPos();
        gm->LocationRed = LocationInMatrix;
    } else {
        gm->BluePos = LocalPos();
        gm->LocationBlue = LocationInMatrix;
    }
}

void BombMan_Red::KeepOnGrid() {
    auto* gm = BombMan_Manager();
    if (!gm) return;
    // One limit, the centre of cell XMax - 1, serves both axes and both signs.
    const float edge = BombMan_CellCentre(BombMan_Constant::XMax - 1);
    engine::Vector3 p = transform()->LocalPosition();
    engine::Vector3 q{std::clamp(p.x, -edge, edge), std::clamp(p.y, -edge, edge), p.z};
    const Vector2Int cell{BombMan_CellIndex(q.x), BombMan_CellIndex(q.y)};
    // Inside an obstacle, only the axis whose cell changed goes back, so sliding along a wall
    // still works: from free cell (2, 3) into obstacle (3, 3), x returns to column 2's centre and
    // y is kept. lastFree_ moves on only in cells without an obstacle, and is not used while it
    // lies off the grid. Bombs are not asked about here, so a player can stand on the one just
    // placed.
    if (gm->ObstacleAt(cell) && BombMan_InGrid(lastFree_)) {
        if (cell.x != lastFree_.x) q.x = BombMan_CellCentre(lastFree_.x);
        if (cell.y != lastFree_.y) q.y = BombMan_CellCentre(lastFree_.y);
    } else if (!gm->ObstacleAt(cell)) {
        lastFree_ = cell;
    }
    if (q.x != p.x || q.y != p.y) transform()->SetLocalPosition(q);
}

void BombMan_Red::Moving() {
    auto* gm = BombMan_Manager();
    if (!gm) return;
    // The end of the match overrides the joystick: velocity is cleared each frame, and the
    // manager's dead flag for this side chooses the picture.
    if (gm->GameOver) {
        const bool dead = Side == SideEnum::Red ? gm->DeadRed : gm->DeadBlue;
        PlayerState = dead ? BombMan_PlayerState::Dead : BombMan_PlayerState::Idle;
        SetVelocity({0, 0});
        return;
    }
    // A missing joystick counts as no direction, so the player stands idle.
    IntMoveDir = RedMoveJoystick ? RedMoveJoystick->NormalizeJoystickDragVectorInt : Vector2Int();
    auto named = Dict_MoveDir.find(IntMoveDir);
    StringMoveDir = named != Dict_MoveDir.end() ? named->second : BombMan_MoveDir::Stop;
    if (IntMoveDir == Vector2Int(0, 0) || StringMoveDir == BombMan_MoveDir::Stop) {
        SetVelocity({0, 0});
        PlayerState = BombMan_PlayerState::Idle;
        return;
    }
    // The lane and neighbour tests below all use this cell, so it must be current before them.
    CalculatePlayerLocationInMatrix();
    TurnTo(IntMoveDir);
    PlayerState = BombMan_PlayerState::Moving;

    const Vector2 p = LocalPos();
    const Vector2Int at = LocationInMatrix;
    const float columnCentre = BombMan_CellCentre(at.x), rowCentre = BombMan_CellCentre(at.y);
    const bool onColumn = std::fabs(columnCentre - p.x) < MaxOffset;
    const bool onRow = std::fabs(rowCentre - p.y) < MaxOffset;
    // Closed only on the centre line the move crosses, toward a cell off the grid, an
    // obstacle or a bomb; between centre lines the way is always open.
    auto closed = [&](Vector2Int v) {
        const bool onLine = v.x != 0 ? onColumn : onRow;
        const Vector2Int next = at + v;
        return onLine && (!BombMan_InGrid(next) || gm->ObstacleAt(next) || gm->BomAt(next));
    };
    // These halves of the cell let a bomb block off the centre line too. With a bomb in the cell
    // above, a player at remainder 40 is past the centre and cannot go up, but at 90 it is still
    // below and may approach. Moving away from the bomb stays possible.
    const bool up = AtOrPastCentre(p.y), right = AtOrPastCentre(p.x);
    bool blocked = false;
    switch (StringMoveDir) {
        case BombMan_MoveDir::MoveUp:
            blocked = closed({0, 1}) || (up && gm->BomAt(at + Vector2Int(0, 1)));
            break;
        case BombMan_MoveDir::MoveDown:
            blocked = closed({0, -1}) || (!up && gm->BomAt(at + Vector2Int(0, -1)));
            break;
        case BombMan_MoveDir::MoveLeft:
            blocked = closed({-1, 0}) || (!right && gm->BomAt(at + Vector2Int(-1, 0)));
            break;
        case BombMan_MoveDir::MoveRight:
            blocked = closed({1, 0}) || (right && gm->BomAt(at + Vector2Int(1, 0)));
            break;
        case BombMan_MoveDir::Stop:
            break;
    }
    if (blocked) {
        SetVelocity({0, 0});  // walks in place
        return;
    }
    // Off its lane, the player first slides sideways to the centre line, then goes the way
    // pressed. With up pressed, a column centre of 120 and x at 90, the difference is 30, so it
    // moves right until within MaxOffset. TurnTo has already run, so it keeps facing the pressed
    // direction.
    if (IntMoveDir.x == 0) {
        if (!onColumn) IntMoveDir = columnCentre - p.x > 0 ? Vector2Int(1, 0) : Vector2Int(-1, 0);
    } else {
        if (!onRow) IntMoveDir = rowCentre - p.y > 0 ? Vector2Int(0, 1) : Vector2Int(0, -1);
    }
    SetVelocity(Vector2(IntMoveDir) * MoveSpeed);
}

// The event carries a side and reaches both players in a two-player match, so each ignores the
// other's. A cell holding a bomb or a monster refuses the attack, and the spawner is asked only
// after those tests, so a refused press takes no bomb.
void BombMan_Red::Attack(SideEnum side) {
    if (side != Side) return;
    auto* gm = BombMan_Manager();
    if (!gm || !BombMan_InGrid(LocationInMatrix)) return;
    if (gm->BomAt(LocationInMatrix)) return;
    if (gm->MonsterIn(LocationInMatrix)) return;
    if (!SpawnBom) return;
    BombMan_Bom* bom = Side == SideEnum::Red ? SpawnBom->GetRedBom() : SpawnBom->GetBlueBom();
    if (!bom) return;
    gm->BomList.push_back(bom);
    bom->LocationInMatrix = LocationInMatrix;
    bom->transform()->SetLocalPosition(BombMan_CellPosition(LocationInMatrix));
    // Marking the cell makes a second attack here fail and closes it to players in Moving.
    gm->SetBom(LocationInMatrix, true);
    if (auto* sound = framework::SoundManager::Instance())
        sound->PlayEffect(PlaceBombSound, 1, 1, -1, "");
}

// The side is ignored, so either result plays the sound. Blue's Start does not subscribe this,
// which keeps the pair from both playing it.
void BombMan_Red::OnDeadSound(SideEnum) {
    if (auto* sound = framework::SoundManager::Instance())
        sound->PlayEffect(DeadSound, 1, 1, -1, "");
}

void BombMan_Red::StartPictures() {
    // A second call while the routine runs must not start another, or two loops would step the
    // same IndexSprite.
    if (pictures_ && IsRoutineRunning(pictures_)) return;
    if (!gameObject()->ActiveInHierarchy()) return;
    pictures_ = StartCoroutine(ChangeMoveSprite());
}

engine::Routine BombMan_Red::ChangeMoveSprite() {
    for (;;) {
        if (SelfImage) {
            engine::SpritePtr sprite;
            switch (PlayerState) {
                case BombMan_PlayerState::Moving:
                    sprite = NextFrame(MoveSpriteList, IndexSprite);
                    break;
                case BombMan_PlayerState::Idle:
                    sprite = FrameAt(MoveSpriteList, 0);
                    break;
                case BombMan_PlayerState::Dead:
                    sprite = DeadSprite;
                    break;
            }
            if (sprite) SelfImage->SetSprite(sprite);
        }
        // The wait stands outside the image test: without an image the loop would otherwise spin
        // without ever yielding.
        co_await engine::Wait(SpriteChangeTime);
    }
}

// ---- BombMan_Blue (both modes; the bot is in bot.cpp) -----------------------------------

void BombMan_Blue::Start() {
    // Replaces Red's Start: attacks and pictures are left to OnStartCountdown, and the bot never
    // listens to OnAttack through it.
    if (auto* hub = framework::CustomEventManager::Instance()) {
        subs_.Add(hub->OnStartCountdown, this, &BombMan_Blue::OnStartCountdown);
        subs_.Add(hub->OnNewGame, this, &BombMan_Blue::OnNewGame);
    }
    if (auto* gm = BombMan_Manager()) subs_.Add(gm->OnBlueSafe, this, &BombMan_Blue::OnBlueSafe);
    CalculatePlayerLocationInMatrix();
}

void BombMan_Blue::OnStartCountdown() {
    // One match per scene: a second countdown changes nothing.
    if (countdownSeen_) return;
    countdownSeen_ = true;
    // Running this twice would stretch the cooldown again, 2 to 3 and then 4.5, and subscribe
    // Attack twice; countdownSeen_ prevents both.
    if (framework::GameConfig::BotLevel() == framework::BotLevel::Easy) AttackCoolDown1 *= 1.5f;
    twoPlayer_ = framework::GameConfig::IsPVPMode();
    if (twoPlayer_)
        if (auto* gm = BombMan_Manager()) subs_.Add(gm->OnAttack, this, &BombMan_Red::Attack);
    StartPictures();
}

void BombMan_Blue::OnBlueSafe(bool safe) {
    Safe = safe;
}

void BombMan_Blue::Update() {
    const float dt = engine::Time::DeltaTime();
    Timer1 -= dt;
    Timer2 -= dt;
    KeepOnGrid();
    if (twoPlayer_) Moving();
    // Comes after Moving so that death has the last word on the picture, and covers the bot, for
    // which Moving is not called here.
    if (auto* gm = BombMan_Manager(); gm && gm->DeadBlue) PlayerState = BombMan_PlayerState::Dead;
    // Must precede WritePosition, or the manager would get a cell from before this frame's
    // correction.
    CalculatePlayerLocationInMatrix();
    WritePosition();
}

}  // namespace games
