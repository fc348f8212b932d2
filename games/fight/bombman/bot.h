#pragma once
// The blue bomber: red's bomber with the bot added, which drives it against one person
// (bot.cpp); in a two-player match the blue player's joystick and button drive it.
#include <array>
#include <vector>

#include "engine/math.h"
#include "engine/routine.h"
#include "games/fight/bombman/bombers.h"

namespace games {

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
