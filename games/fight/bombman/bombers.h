#pragma once
// BombMan's two bombers, their four-way joysticks and bomb buttons. A bomber walks
// only along a row or a column: to turn into a crossing path it first slides to the
// centre line of its cell, and it stops at a cell centre in front of whatever blocks
// the way. The blue bomber is the same component with the bot added (bot.cpp); in a
// match against the bot its joystick and button hide and the bot drives it.
#include <array>
#include <map>
#include <vector>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "framework/game_config.h"
#include "games/common/action_button.h"
#include "games/common/joystick.h"

namespace games {

class BombMan_SpawnBom;
class BombMan_Tile;
class BombMan_GameManager;

// The four-way joystick: its direction is NormalizeJoystickDragVectorInt.
class BombMan_Joystick : public FixedJoystick {
  public:
    BombMan_Joystick() { JoystickMaxRadius = 0.45f; }
    engine::Transform*& JoystickDotTranform = JoystickDotTransform;
};

// Bottom-left quarter; hears touches from its first start.
class BombMan_Red_Move_Joystick : public BombMan_Joystick {
  public:
    BombMan_Red_Move_Joystick() {
        StartRegion = DragRegion = framework::TouchRegionType::RedLeft;
        BindAt = JoystickBindTime::FirstStart;
    }
};

// Blue's left quarter (the top right of the screen); at the countdown it shows itself
// and hears touches only in a two-player match.
class BombMan_Blue_Move_Joystick : public BombMan_Joystick {
  public:
    BombMan_Blue_Move_Joystick() {
        StartRegion = DragRegion = framework::TouchRegionType::BlueLeft;
        BindAt = JoystickBindTime::StartCountdown;
        HideInBotMode = true;
    }
};

// The bomb button: no cooldown and no wipe; a held touch on it asks for a bomb in
// every frame (the bomber takes one per cell).
class BombMan_Red_Attack_Button : public ActionButton {
  public:
    framework::SideEnum side = framework::SideEnum::Red;
    BombMan_Red_Attack_Button() {
        HasCooldown = false;
        Region = framework::TouchRegionType::RedRight;
        BindAt = JoystickBindTime::StartCountdown;
        ButtonRadius = 0.8f;
    }
    // Raises BombMan_GameManager::OnAttack with `side`.
    void Attack();

  protected:
    void Act() override { Attack(); }
};

class BombMan_Blue_Attack_Button : public BombMan_Red_Attack_Button {
  public:
    BombMan_Blue_Attack_Button() {
        side = framework::SideEnum::Blue;
        Region = framework::TouchRegionType::BlueRight;
        HideInBotMode = true;
    }
};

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
    void OnDestroy() override;

  protected:
    engine::Routine ChangeMoveSprite();
    void StartPictures();
    // Keeps the bomber on the grid and out of blocked cells should a long frame carry
    // it past a centre line unseen: back onto the line of the last free cell.
    void KeepOnGrid();
    void WritePosition();

  private:
    engine::Coroutine pictures_;
    engine::Vector2Int lastFree_{-1, -1};
};

class BombMan_Blue : public BombMan_Red {
  public:
    BombMan_Blue() { Side = framework::SideEnum::Blue; }

    // The bot.
    float AttackCoolDown1 = 4;  // between bombs against monsters (and red, on Hard)
    float AttackCoolDown2 = 3;  // between bombs at destructible cells
    float Timer1 = 0, Timer2 = 0;
    bool IsRun = false;
    std::array<int, 8> Dx{1, -1, 0, 0, 2, -2, 0, 0};
    std::array<int, 8> Dy{0, 0, 1, -1, 0, 0, 2, -2};
    bool Safe = true;
    bool MoveToTileDone = true;

    void OnStartCountdown();
    void OnNewGame();
    void OnBlueSafe(bool safe);
    static bool TileIsValid(engine::Vector2Int v);
    bool IsEmptyTile(engine::Vector2Int v) const;
    bool IsSafeTile(engine::Vector2Int v) const;
    std::vector<engine::Vector2Int> GetListSafeTile(engine::Vector2Int v) const;
    BombMan_Tile* GetRandomTile(const std::vector<engine::Vector2Int>& list);
    // After each walking step: bombs at destructible cells (and at red, on Hard).
    void Check();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine BotMoving();
    engine::Routine MoveToTile(BombMan_Tile* tile, engine::Vector2Int dir);
    engine::Routine RunAwayExplosionArea(engine::Vector2Int d);
    engine::Routine RunToTile(BombMan_Tile* tile, engine::Vector2Int dir);
    bool StepToward(BombMan_Tile* tile, engine::Vector2Int dir);
    bool twoPlayer_ = false;
    bool countdownSeen_ = false;
    bool botStarted_ = false;
};

}  // namespace games
