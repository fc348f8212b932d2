#pragma once
// BombMan's grid: 9 x 9 square cells seen from above. Cells, bombers, bombs and
// monsters are placed by local position under parents that share one frame: origin at
// the grid's centre, x right, y up, in canvas units; cell (x, y) (column x, row y from
// the bottom left) is centred at (120 × (x − 4), 120 × (y − 4)). Row 0 is red's side.
//
// The manager holds the shared state (what blocks, where bombs lie, who is where),
// the game's own events, and ends the match when a blast reaches a bomber.
#include <array>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

class BombMan_Tile;
class BombMan_Monster;
class BombMan_Bom;

class BombMan_Constant {
  public:
    static constexpr int XMax = 9;
    static constexpr int YMax = 9;
    static constexpr float Pixel = 120;
};

// The cell index of one coordinate: the nearest centre, a position exactly half-way
// (remainder 60) going to the cell nearer the grid's centre; not clamped. `step` gets
// the −1, 0 or +1 of the rounding.
int BombMan_CellIndex(float p, int* step = nullptr);
// The centre coordinate of cell index i: 120 × (i − 4).
inline float BombMan_CellCentre(int i) {
    return BombMan_Constant::Pixel * static_cast<float>(i - BombMan_Constant::XMax / 2);
}
inline engine::Vector3 BombMan_CellPosition(engine::Vector2Int c) {
    return {BombMan_CellCentre(c.x), BombMan_CellCentre(c.y), 0};
}
// 0 <= x < 9 and 0 <= y < 9.
inline bool BombMan_InGrid(engine::Vector2Int c) {
    return c.x >= 0 && c.x < BombMan_Constant::XMax && c.y >= 0 && c.y < BombMan_Constant::YMax;
}

// One frame of a walk along dir's axis toward the coordinate `target` (canvas units):
// false once within `tolerance` of it, or past it (then put back on it, so a long frame
// never carries a walker on for good); otherwise gives the body speed × dir and
// answers true.
bool BombMan_StepToward(engine::Transform* walker, engine::Rigidbody2D* body, float target,
                        engine::Vector2Int dir, float speed, float tolerance);

using BombMan_Grid = std::array<std::array<bool, BombMan_Constant::YMax>, BombMan_Constant::XMax>;

class BombMan_GameManager : public engine::SceneSingleton<BombMan_GameManager> {
  public:
    // [x][y]: column x, row y. Filled when the countdown starts.
    std::vector<std::vector<BombMan_Tile*>> TileList;
    BombMan_Grid IsObstacle{};                  // blocks walking and the monsters' search
    BombMan_Grid IsIndestructible{};            // fixed after the build
    BombMan_Grid IsBom{};                       // a bomb lies there
    std::vector<BombMan_Monster*> MonsterList;  // the living monsters, oldest first
    std::vector<BombMan_Bom*> BomList;          // placed and not yet exploded, oldest first
    float Offset = 0;  // canvas units taken off a blast's reach against the bombers

    engine::Event<engine::Vector2Int, int> OnExplosionBom;  // (cell, range)
    engine::Event<framework::SideEnum> OnAttack;            // a bomb button's side
    engine::Event<bool> OnBlueSafe;  // false: a monster pair is about to appear

    engine::Vector2Int LocationRed, LocationBlue;  // cells
    engine::Vector2 RedPos, BluePos;               // local positions
    bool DeadRed = false, DeadBlue = false;
    bool GameOver = false;  // set once, with the match's only OnGameOver

    // The blast test on the two bombers (every explosion, after OnExplosionBom).
    void Check(engine::Vector2Int location, int explosionRange);
    // Ends the match with `winner` unless it is already over; true when it ended now.
    bool EndMatch(framework::SideEnum winner);

    // Reads outside the grid answer "blocked" (obstacle, indestructible) or "nothing
    // there" (bomb, tile), so a stray index can never reach past the arrays.
    bool ObstacleAt(engine::Vector2Int c) const;
    bool IndestructibleAt(engine::Vector2Int c) const;
    bool BomAt(engine::Vector2Int c) const;
    BombMan_Tile* TileAt(engine::Vector2Int c) const;
    // Writes outside the grid are refused with a warning.
    void SetBom(engine::Vector2Int c, bool value);
    void SetObstacle(engine::Vector2Int c, bool value);
    // A living monster in cell c.
    bool MonsterIn(engine::Vector2Int c) const;
    // The bomb lying in cell c, or null.
    BombMan_Bom* BomIn(engine::Vector2Int c) const;
};

// The scene's manager: null before the scene is built and after it has gone.
inline BombMan_GameManager* BombMan_Manager() {
    return BombMan_GameManager::Instance();
}

class BombMan_Tile : public engine::Component {
  public:
    engine::Image* SelfImage = nullptr;
    std::vector<engine::SpritePtr> ListBrokenSprite;
    float SpriteChangeTime = 0.15f;
    bool IsBroken = false;
    // The monsters' path search (see BombMan_Monster::PathFinding).
    BombMan_Tile* Connect = nullptr;
    std::vector<engine::Vector2Int> NeighbourList{{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

    int X() const { return x_; }
    int Y() const { return y_; }
    int G() const { return g_; }
    void SetG(int g) { g_ = g; }
    void SetX(int x) { x_ = x; }
    void SetY(int y) { y_ = y; }
    void SetImage(engine::SpritePtr sprite);
    bool IsEqual(engine::Vector2Int c) const { return x_ == c.x && y_ == c.y; }
    bool IsValid() const { return BombMan_InGrid({x_, y_}); }
    engine::Vector2Int Cell() const { return {x_, y_}; }
    // The four neighbouring cells, up, right, down, left; not bounds-tested.
    std::vector<engine::Vector2Int> Get_Neighbour() const;
    // 120 × the Manhattan distance to `target`.
    int CalDistance(engine::Vector2Int target) const;

    void OnExplosionBom(engine::Vector2Int locationBom, int explosionRange);

    void Start() override;

  private:
    engine::Routine Broken();
    int x_ = 0, y_ = 0, g_ = 0;
    engine::Subscriptions subs_;
};

class BombMan_SpawnObstacle : public engine::Component {
  public:
    engine::Prefab Tile;  // the cell template
    engine::SpritePtr Destructible, Indestructible;

    void OnStartCountdown();
    void Start() override;

  private:
    bool built_ = false;
    engine::Subscriptions subs_;
};

// Marks the grid's frame in the scene; it does nothing itself.
class BombMan_MatrixController : public engine::Component {};

}  // namespace games
