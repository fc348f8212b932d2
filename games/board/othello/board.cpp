/*
 * Keeps the matrix of cell states and runs each turn from it. A turn start scans the matrix for
 * the mover, raises the events that mark and hint cells, then reports score and flip total to the
 * manager, which may start another turn inside that call. A move comes back as two events, flips
 * first and the placed piece second, and both must reach the matrix before the next scan.
 */
#include "games/board/othello/board.h"

#include "engine/random.h"
#include "framework/game_config.h"
#include "games/board/othello/game_manager.h"
#include "games/board/othello/pieces.h"

namespace games {

using framework::GameConfig;
using State = Othello_StateEnum;

// 448 is 3.5 cells of 128 units, which centres the grid on zero: cell (0, 0) lands at (448, -448)
// and (7, 7) at (-448, 448).
engine::Vector2 Othello_MatrixController::CellPosition(int row, int column) {
    return {448 - kCellUnits * static_cast<float>(row),
            kCellUnits * static_cast<float>(column) - 448};
}

void Othello_MatrixController::Start() {
    if (auto* gm = Othello_GameManager::Instance()) {
        subs_.Add(gm->OnNewTurn, this, &Othello_MatrixController::OnNewTurn);
        subs_.Add(gm->OnFlipOpponentsAfterTouch, this,
                  &Othello_MatrixController::FlipOpponentsAfterTouch);
        subs_.Add(gm->OnAddPiece, this, &Othello_MatrixController::OnAddPiece);
    }
    const othello::Board start = othello::StartingBoard();
    for (int r = 0; r < othello::kSize; ++r)
        for (int c = 0; c < othello::kSize; ++c) {
            engine::GameObject* go = engine::Instantiate(Pieces, transform());
            auto* piece = go ? go->GetComponent<Othello_Pieces>() : nullptr;
            if (!piece) continue;
            piece->Row = r;
            piece->Column = c;
            if (piece->SelfRectTransform)
                piece->SelfRectTransform->SetAnchoredPosition(CellPosition(r, c));
            const State s = start[static_cast<size_t>(r)][static_cast<size_t>(c)];
            MatrixCell[static_cast<size_t>(r)][static_cast<size_t>(c)] = s;
            // Every piece turns over once as the board is laid out.
            piece->OnChangePiece(r, c, s);
        }
    for (int r = 0; r < othello::kSize; ++r)
        for (int c = 0; c < othello::kSize; ++c) {
            engine::GameObject* go = engine::Instantiate(PiecesGhost, transform());
            auto* ghost = go ? go->GetComponent<Othello_PiecesGhost>() : nullptr;
            if (!ghost) continue;
            ghost->Row = r;
            ghost->Column = c;
            if (ghost->SelfRectTransform)
                ghost->SelfRectTransform->SetAnchoredPosition(CellPosition(r, c));
        }
}

// Can run nested: when the mover has no move, ReOnNewTurn raises OnNewTurn again and the inner run
// overwrites scan_ and the counts. That call must stay after the loop, which still reads scan_.
void Othello_MatrixController::OnNewTurn(bool isRedTurn) {
    auto* gm = Othello_GameManager::Instance();
    if (!gm) return;
    const bool botMatch = !GameConfig::IsPVPMode();
    const State mover = isRedTurn ? State::Red : State::Blue;
    if (botMatch) ValidPosList.clear();
    othello::ScanTurn(MatrixCell, mover, scan_);
    CountingRedPieces = scan_.Red;
    CountingBluePieces = scan_.Blue;
    CountingPiecesGhost = 0;
    for (const othello::ValidPos& v : scan_.Candidates) {
        gm->OnTouch.Raise(v.Row, v.Column);
        gm->OnPiecesGhost.Raise(v.Row, v.Column, mover);
        // The opening gives red four cells turning one piece each, so the sum is 4; ReOnNewTurn
        // takes 0 as no move.
        CountingPiecesGhost += v.Flips;
        if (botMatch && !isRedTurn) ValidPosList.push_back(v);
    }
    // The counts are those before the mover plays.
    gm->SetScore(CountingRedPieces, CountingBluePieces);
    // A pass starts the other side's turn here, and that turn start runs to its end first.
    gm->ReOnNewTurn(CountingPiecesGhost, CountingRedPieces, CountingBluePieces);
    // Also after a pass of blue's: the bot then finds the list the red turn start emptied.
    if (botMatch && !isRedTurn && gameObject()->ActiveInHierarchy())
        StartCoroutine(BotMove(kBotThinkSeconds));
}

// Runs before OnAddPiece, so the pressed cell is still empty in the matrix while its lines are
// turned.
void Othello_MatrixController::FlipOpponentsAfterTouch(int row, int column, bool isRedTurn) {
    auto* gm = Othello_GameManager::Instance();
    const State mover = isRedTurn ? State::Red : State::Blue;
    othello::Flip(MatrixCell, row, column, mover, [gm, mover](int r, int c) {
        if (gm) gm->OnChangePiece.Raise(r, c, mover);
    });
}

void Othello_MatrixController::OnAddPiece(int row, int column, State state) {
    // A negative index cast to size_t would become huge, so cells off the board are dropped first.
    if (!othello::OnBoard(row, column)) return;
    MatrixCell[static_cast<size_t>(row)][static_cast<size_t>(column)] = state;
}

engine::Routine Othello_MatrixController::BotMove(float seconds) {
    co_await engine::Wait(seconds);
    const othello::ValidPos* pick =
        othello::BotPick(ValidPosList, GameConfig::BotLevel(),
                         [](int count) { return engine::Random::Range(0, count); });
    if (!pick) co_return;
    // Copied before the raise, because the bot's move starts red's turn, which clears the list
    // that was picked from.
    const int row = pick->Row, column = pick->Column;
    if (auto* gm = Othello_GameManager::Instance()) gm->OnBotMove.Raise(row, column);
}

}  // namespace games
