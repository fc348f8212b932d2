#pragma once
// Test support for colour lines: the scene opened as from the home list, Play pressed as a
// player would, taps on cells by a finger, boards drawn cell by cell, and the board read
// back.
#include <array>
#include <string>

#include "engine/camera.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"
#include "games/solo/line98/ball.h"
#include "games/solo/line98/game_manager.h"
#include "games/solo/line98/matrix_controller.h"
#include "games/solo/line98/scene.h"
#include "games/solo/line98/testing/drawing.h"

namespace games::testing {

class Line98App : public framework::testing::GameTestApp {
  public:
    static constexpr const char* kBoard = "Line98Canvas/Board";
    static constexpr const char* kUndo = "Line98Canvas/Boosters/UndoButton";
    static constexpr const char* kBomb = "Line98Canvas/Boosters/BombButton";
    static constexpr const char* kScore = "Line98Canvas/ScoreText";

    explicit Line98App(uint64_t seed = 1, int width = 1080, int height = 1920)
        : GameTestApp(
              engine::testing::TestOptions{.Seed = seed, .Width = width, .Height = height}) {
        RegisterLine98Scene();
        OpenGame(kLine98Scene, framework::GameType::SinglePlayer);
    }

    Line98_GameManager* Gm() const { return Line98_GameManager::Instance(); }
    Line98_MatrixController* Board() const { return Find<Line98_MatrixController>(kBoard); }
    Line98_Ball* At(int row, int column) const { return Board()->BallMatrix[row][column]; }

    // Play on the menu, then the countdown until the game starts (and a frame more).
    bool Play() { return StartSinglePlayer(); }

    // A finger taps the middle of a cell (its square, which never moves) and lifts.
    void Tap(int row, int column) {
        const std::string tile =
            std::string(kBoard) + "/Tiles/Tile_" + std::to_string(row * 9 + column);
        const engine::Vector3 world = Find(tile)->transform()->Position();
        TapWorld({world.x, world.y});
    }
    void TapWorld(engine::Vector2 world) {
        Touch(1).DownWorld(world);
        Step();
        Touch(1).Up();
        Step();
    }
    // Taps the ball, then the cell, and waits for the travel to end.
    bool Move(int fromRow, int fromColumn, int toRow, int toColumn) {
        Tap(fromRow, fromColumn);
        Tap(toRow, toColumn);
        return StepUntil([&] { return !Board()->IsTravelling(); }, 10);
    }
    bool WaitForBreaks() {
        return StepUntil([&] { return !Board()->IsBreaking(); }, 2);
    }

    // Sets every cell from a drawing (testing/drawing.h).
    void Draw(const Line98Rows& rows) {
        const line98::Cells cells = Line98Draw(rows);
        for (int r = 0; r < line98::kSize; ++r)
            for (int c = 0; c < line98::kSize; ++c)
                At(r, c)->SetState(cells[r][c].Color, cells[r][c].State);
    }
    // How many cells hold a ball in that state.
    int Count(Line98_StateEnum state) const {
        int n = 0;
        for (const auto& row : Board()->BallMatrix)
            for (const Line98_Ball* b : row)
                n += b->Color != Line98_ColorEnum::Null && b->State == state;
        return n;
    }
    int Big() const { return Count(Line98_StateEnum::Big); }
    int Small() const { return Count(Line98_StateEnum::Small); }
    Line98_BallState State(int row, int column) const { return At(row, column)->GetState(); }
    std::string Score() const { return ReadText(kScore); }
    int Losses() { return Hub().Count("OnGameOver_SinglePlayer"); }
};

}  // namespace games::testing
