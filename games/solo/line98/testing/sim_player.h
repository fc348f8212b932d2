#pragma once
// A colour-lines player for whole-game drivers (duoplay-sim, the benchmark): random taps
// over the screen seldom pick a ball and then a free cell, so a game would take hours. This
// player looks at the board a few times a second: with no ball selected it taps a big ball
// that has room to move, with one selected mostly a cell without a big ball (a way may be
// open or not), else another ball; now and then it taps beside the board, and while the
// board is still open it seldom takes an Undo or a Bomb.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/camera.h"
#include "framework/testing/game_test_app.h"
#include "games/solo/line98/game_manager.h"
#include "games/solo/line98/matrix_controller.h"

namespace games::testing {

class Line98SimPlayer {
  public:
    static constexpr const char* kBoard = "Line98Canvas/Board";
    static constexpr const char* kUndo = "Line98Canvas/Boosters/UndoButton";
    static constexpr const char* kBomb = "Line98Canvas/Boosters/BombButton";

    explicit Line98SimPlayer(uint64_t seed) : rng_(seed * 104729 + 7) {}

    void Step(framework::testing::GameTestApp& app) {
        if (down_) {
            app.Touch(1).Up();
            down_ = false;
            return;
        }
        if (--wait_ > 0) return;
        wait_ = 8 + static_cast<int>(U() * 24);
        Line98_GameManager* gm = Line98_GameManager::Instance();
        auto* board = app.Find<Line98_MatrixController>(kBoard);
        if (!gm || !board || !gm->IsPlaying || !board->IsCanTouch || board->IsBreaking()) return;
        int big = 0;
        for (const auto& row : board->BallMatrix)
            for (const Line98_Ball* b : row) big += b && line98::IsBig(b->GetState());
        // The boosters while the board is still open, so they do not drag a game out.
        const double u = U();
        if (big < 45 && u < 0.01 && gm->StateHistoryCount > 0) {
            app.ClickButton(kUndo);
            return;
        }
        if (big < 45 && u < 0.015 && !board->IsUseBomb) {
            app.ClickButton(kBomb);
            return;
        }
        if (u < 0.04) {
            Tap(app, {static_cast<float>(100 + U() * 880), 60});  // under the boosters
            return;
        }
        // A selected ball may be walled in: now and then another one is picked instead.
        const bool pickBall = !board->CurrentBall || board->IsUseBomb || U() < 0.3;
        cells_.clear();
        for (int r = 0; r < line98::kSize; ++r)
            for (int c = 0; c < line98::kSize; ++c) {
                Line98_Ball* b = board->BallMatrix[r][c];
                if (!b || line98::IsBig(b->GetState()) != pickBall) continue;
                // Balls that can move: a neighbour without a big ball (any ball for the bomb).
                if (pickBall && !board->IsUseBomb && !Free(*board, r, c)) continue;
                cells_.push_back(b);
            }
        if (cells_.empty()) return;
        Line98_Ball* b =
            cells_[static_cast<size_t>(U() * static_cast<double>(cells_.size())) % cells_.size()];
        engine::Camera* cam = engine::Camera::Main();
        if (!cam) return;
        const engine::Vector3 at = cam->WorldToScreenPoint(b->transform()->Position());
        Tap(app, {at.x, at.y});
    }

  private:
    static bool Free(const Line98_MatrixController& board, int r, int c) {
        for (size_t k = 0; k < line98::DRow.size(); ++k) {
            const int nr = r + line98::DRow[k], nc = c + line98::DColumn[k];
            if (line98::OnBoard(nr, nc) && board.BallMatrix[nr][nc] &&
                !line98::IsBig(board.BallMatrix[nr][nc]->GetState()))
                return true;
        }
        return false;
    }
    double U() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    void Tap(framework::testing::GameTestApp& app, engine::Vector2 screen) {
        app.Touch(1).Down(screen.x, screen.y);
        down_ = true;
    }

    std::mt19937_64 rng_;
    std::vector<Line98_Ball*> cells_;
    bool down_ = false;
    int wait_ = 30;
};

}  // namespace games::testing
