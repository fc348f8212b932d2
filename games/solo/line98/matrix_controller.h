#pragma once
// The board: its 81 cells made from the cell template, taps turned into selections,
// travels, bombs and line checks, the sowing after a move that breaks nothing, the full
// board that ends the game, and the snapshots behind Undo.
#include <vector>

#include "engine/audio.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "games/solo/line98/ball.h"
#include "games/solo/line98/rules.h"

namespace games {

class Line98_GameManager;

class Line98_MatrixController : public engine::Component {
  public:
    engine::Prefab Ball;                      // the cell template
    engine::Transform* BallParent = nullptr;  // holds the 81 cells (the board itself if unset)
    float GridSize = 117;                     // between cell centres
    float TableOffsetY = 150;                 // the board's centre above the centre of the touches

    line98::Grid<Line98_Ball*> BallMatrix{};
    line98::Grid<Line98_StateEnum> Matrix{};  // the path search's work copy
    line98::Grid<int> Counting{};             // path distances

    // The seven colours by random index, and the neighbour steps in the order tried.
    static constexpr const auto& StateEnumList = line98::StateEnumList;
    static constexpr const auto& DRow = line98::DRow;
    static constexpr const auto& DColumn = line98::DColumn;

    engine::AudioClip* ChooseBall = nullptr;
    engine::AudioClip* MovingBall = nullptr;
    engine::AudioClip* Score = nullptr;

    Line98_Ball* CurrentBall = nullptr;
    engine::Vector2Int CurrentTouchGridPos;  // x: row, y: column of the last tap

    bool IsCanTouch = true;  // false while a ball travels
    bool IsUseBomb = false;  // the bomb is armed

    float DeltaMoveCount = 0;
    std::vector<engine::Vector2> MovingPosLis;  // the path, from the ball to the tapped cell
    engine::Vector2 CurrentBallPositionTemp;

    std::vector<engine::Vector2Int> ValidScoreList;  // x: row, y: column
    line98::Cells GameState{};
    std::vector<line98::Cells> StateHistory;

    static constexpr float kStepSeconds = 0.1f;

    void Start() override;

    void OnStartCountdown();
    void OnStartGame();
    void OnTouchPos(engine::Vector2 pos);
    void OnUndo();
    void OnBomb();

    void SpawnBalls(int bigBallCount, int smallBallCount);
    void SaveData();
    void ValidScoreCheck(Line98_StateEnum state);
    void ValidScoreCheckAfterSpawnBalls();
    void CheckLose();

    // What every cell holds now.
    line98::Cells ReadCells() const;
    // True while a ball travels or any ball breaks.
    bool IsTravelling() const { return travelling_; }
    bool IsBreaking() const;

  private:
    Line98_GameManager* Gm() const;
    void Play(engine::AudioClip* clip) const;
    // Every cell whose content differs from `cells` is set to it (all of them with `all`).
    void ApplyCells(const line98::Cells& cells, bool all = false);
    // Starts the break of every listed cell, one point each.
    void BreakListed();
    void ClearSelection();
    // Stops a travel or a break in progress, leaving the cells as they are.
    void StopMoves();
    engine::Routine Travel(Line98_Ball* ball, Line98_Ball* target);
    void FinishTravel(Line98_Ball* ball, Line98_Ball* target);

    std::vector<line98::Cell> path_;
    engine::Coroutine travel_;
    engine::Tween moveTween_;
    bool travelling_ = false;
    engine::Subscriptions subs_;
};

}  // namespace games
