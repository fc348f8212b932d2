#pragma once
// BombMan's bombers. A bomber walks only along a row or a column: to turn into a
// crossing path it first slides to the centre line of its cell, and it stops at a cell
// centre in front of whatever blocks the way. The blue bomber (bot.h) is the same
// component with the bot added; in a match against the bot its joystick and button
// hide and the bot drives it.
#include <map>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "framework/game_config.h"
#include "games/fight/bombman/controls.h"

namespace games {

class BombMan_SpawnBom;
class BombMan_Tile;
class BombMan_GameManager;

// Integer pairs as map keys.
struct BombMan_CellLess {
    bool operator()(engine::Vector2Int a, engine::Vector2Int b) const {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
};

class BombMan_Red : public engine::Component {
  public:
    enum class BombMan_PlayerState { Idle = 1, Moving = 2, Dead = 3 };
    enum class BombMan_MoveDir { Stop = 0, MoveUp = 1, MoveDown = 2, MoveLeft = 3, MoveRight = 4 };

    engine::Rigidbody2D* SelfRigidbody = nullptr;
    engine::Image* SelfImage = nullptr;
    BombMan_PlayerState PlayerState = BombMan_PlayerState::Idle;
    framework::SideEnum Side = framework::SideEnum::Red;
    engine::AudioClip* PlaceBombSound = nullptr;
    engine::AudioClip* DeadSound = nullptr;
    BombMan_Joystick* RedMoveJoystick = nullptr;
    std::vector<engine::SpritePtr> MoveSpriteList;  // [0] is also the idle picture
    engine::SpritePtr DeadSprite;
    float MoveSpeed = 2;   // world units per second
    float MaxOffset = 10;  // canvas units
    float SpriteChangeTime = 0.15f;
    engine::Vector2Int LocationInMatrix;
    std::map<engine::Vector2Int, BombMan_MoveDir, BombMan_CellLess> Dict_MoveDir{
        {{0, 0}, BombMan_MoveDir::Stop},
        {{1, 0}, BombMan_MoveDir::MoveRight},
        {{-1, 0}, BombMan_MoveDir::MoveLeft},
        {{0, 1}, BombMan_MoveDir::MoveUp},
        {{0, -1}, BombMan_MoveDir::MoveDown}};
    // Degrees about the screen's normal; the pictures face up at 0.
    std::map<engine::Vector2Int, float, BombMan_CellLess> Dir_Quaternion{
        {{0, 1}, 0.0f}, {{-1, 0}, 90.0f}, {{0, -1}, 180.0f}, {{1, 0}, 270.0f}};
    engine::Vector2Int IntMoveDir;
    BombMan_MoveDir StringMoveDir = BombMan_MoveDir::Stop;
    BombMan_SpawnBom* SpawnBom = nullptr;
    int TmpX = 0, TmpY = 0;
    int IndexSprite = 0;

    // The per-frame movement step.
    virtual void Moving();
    // Places a bomb in this bomber's cell when `side` is its own.
    void Attack(framework::SideEnum side);
    void OnDeadSound(framework::SideEnum side);
    void CalculatePlayerLocationInMatrix();
    void TurnTo(engine::Vector2Int dir);
    engine::Vector2 LocalPos() const;
    void SetVelocity(engine::Vector2 v);

    void Start() override;
    void Update() override;

  protected:
    engine::Routine ChangeMoveSprite();
    void StartPictures();
    // Keeps the bomber on the grid and out of blocked cells should a long frame carry
    // it past a centre line unseen: back onto the line of the last free cell.
    void KeepOnGrid();
    void WritePosition();
    engine::Subscriptions subs_;

  private:
    engine::Coroutine pictures_;
    engine::Vector2Int lastFree_{-1, -1};
};

}  // namespace games
