/*
 * Runs a tic-tac-toe board: it creates the cells, records moves, reports a completed line, clears
 * a drawn round and switches the turn panels. A move starts from a button press or from the bot,
 * whose choice goes out as an event to the cells. The chosen cell shows the side, SetCellState
 * records it for the manager's CurrentTurn, and NextTurn comes last, since an earlier change of
 * turn would credit the wrong side. The position is held twice, in MatrixCell and in each cell's
 * CurrentState, so both must be reset together.
 */
#include "games/board/tictactoe/board.h"

#include "engine/random.h"
#include "framework/game_config.h"
#include "framework/sound_manager.h"
#include "games/board/tictactoe/game_manager.h"

namespace games {

using framework::GameConfig;
using State = TicTacToe_StateEnum;

// ---- the board -------------------------------------------------------------------------

void TicTacToe_Board::Start() {
    if (auto* gm = TicTacToe_GameManager::Instance()) {
        subs_.Add(gm->OnRandomMoveBot, this, &TicTacToe_Board::OnRandomMoveBot);
        subs_.Add(gm->BotMove, this, &TicTacToe_Board::BotMove);
    }
    MatrixCell = {};
    if (GridBroad) {
        GridBroad->ConstraintMode = engine::GridLayout::Constraint::FixedColumnCount;
        GridBroad->ConstraintCount = BoardSize;
    }
    engine::Transform* parent = Broad ? Broad : transform();
    // Rows form the outer loop, so with the column count fixed the cells fill the grid row by row.
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c) {
            auto* cell = engine::Instantiate<TicTacToe_CellBoard>(CellPrefabs, parent);
            if (!cell) continue;
            cell->Row = r;
            cell->Column = c;
            MatrixCell[static_cast<size_t>(r)][static_cast<size_t>(c)] = State::None;
        }
    if (GridBroad) GridBroad->LayoutNow();
}

void TicTacToe_Board::SetCellState(int row, int column) {
    auto* gm = TicTacToe_GameManager::Instance();
    if (!gm) return;
    const State side = gm->CurrentTurn;
    MatrixCell[static_cast<size_t>(row)][static_cast<size_t>(column)] = side;
    // The line is tested before the full board, so a last move that completes a line scores and is
    // not treated as a draw.
    if (tictactoe::CompletesLine(MatrixCell, row, column, side)) {
        gm->SetNewScore(1, side);
        return;  // the board is never cleared after a line
    }
    if (tictactoe::IsFull(MatrixCell) && gameObject()->ActiveInHierarchy())
        StartCoroutine(ClearAfterDraw());
}

engine::Routine TicTacToe_Board::ClearAfterDraw() {
    co_await engine::Wait(kDrawnRoundSeconds);
    // The manager is looked up after the wait because it may have gone in the meantime.
    auto* gm = TicTacToe_GameManager::Instance();
    if (!gm) co_return;
    // Cells and matrix are both emptied before the next turn begins, because BotMove chooses from
    // MatrixCell.
    gm->OnChangeCellBroad.Raise(State::None);
    MatrixCell = {};
    gm->NextTurnIsDraw();
}

// Takes an opening from a fixed table, with no search of the board.
void TicTacToe_Board::OnRandomMoveBot() {
    const tictactoe::Cell c = tictactoe::kOpenings[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(tictactoe::kOpenings.size())))];
    if (auto* gm = TicTacToe_GameManager::Instance()) gm->OnMoveBot.Raise(c.Row, c.Column);
}

// The side is ignored; the reply depends on the matrix alone.
void TicTacToe_Board::BotMove(State /*side*/) {
    const tictactoe::Cell c = tictactoe::BestReply(MatrixCell);
    if (auto* gm = TicTacToe_GameManager::Instance()) gm->OnMoveBot.Raise(c.Row, c.Column);
}

// ---- a cell ----------------------------------------------------------------------------

void TicTacToe_CellBoard::Awake() {
    // A reference that is already set is kept; only a missing one is looked up on the object.
    if (!Button) Button = GetComponent<engine::Button>();
    if (!Image) Image = GetComponent<engine::Image>();
    if (Button) Button->OnClick.Add(this, &TicTacToe_CellBoard::OnClick);
}

void TicTacToe_CellBoard::Start() {
    Board = engine::FindObjectOfType<TicTacToe_Board>();
    if (auto* gm = TicTacToe_GameManager::Instance()) {
        subs_.Add(gm->OnMoveBot, this, &TicTacToe_CellBoard::OnMoveBot);
        subs_.Add(gm->OnChangeCellBroad, this, &TicTacToe_CellBoard::OnChangeCellBroad);
    }
}

void TicTacToe_CellBoard::OnClick() {
    // Comes before the checks, so a press that places nothing asks for the sound too.
    framework::PlaySoundEffect(PlayerClickAudio);
    auto* gm = TicTacToe_GameManager::Instance();
    if (!gm || !Board) return;
    if (GameConfig::IsPVPMode()) {
        Click();
        return;
    }
    // Against the bot a person plays red only, on red's turn.
    if (CurrentState != State::None || !gm->IsNewGame || gm->CurrentTurn != State::Red ||
        gm->IsEndGame)
        return;
    // A direct call changes this cell only; raising the manager's event would change all listening
    // cells.
    OnChangeCellBroad(State::Red);
    Board->SetCellState(Row, Column);
    gm->NextTurn();
}

// Shared by two-player presses and the bot's delayed move, so it plays for whichever side is on
// turn.
void TicTacToe_CellBoard::Click() {
    auto* gm = TicTacToe_GameManager::Instance();
    if (!gm || !Board) return;
    if (CurrentState != State::None || !gm->IsNewGame || gm->IsEndGame) return;
    OnChangeCellBroad(gm->CurrentTurn);
    Board->SetCellState(Row, Column);
    gm->NextTurn();
}

void TicTacToe_CellBoard::OnChangeCellBroad(State state) {
    CurrentState = state;
    if (!Image) return;
    // Blue shows OSprite and red XSprite; None falls to the empty picture, which is how a drawn
    // round is wiped.
    Image->SetSprite(state == State::Blue ? OSprite : state == State::Red ? XSprite : NoneSprite);
}

void TicTacToe_CellBoard::OnMoveBot(int row, int column) {
    // The event reaches all the subscribed cells, and only the one at the named position goes on.
    if (row != Row || column != Column) return;
    auto* gm = TicTacToe_GameManager::Instance();
    if (!gm || GameConfig::IsPVPMode() || !gm->IsNewGame || CurrentState != State::None ||
        gm->IsStopBot)
        return;
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(BotClick());
}

engine::Routine TicTacToe_CellBoard::BotClick() {
    co_await engine::Wait(kBotSeconds);
    // The round may have changed during the wait, so Click tests the cell and the game state again
    // before placing.
    Click();
}

// ---- the turn display ------------------------------------------------------------------

void TicTacToe_UiManager::Start() {
    if (auto* gm = TicTacToe_GameManager::Instance()) {
        subs_.Add(gm->OnRedTurn, this, &TicTacToe_UiManager::OnRedTurn);
        subs_.Add(gm->OnBlueTurn, this, &TicTacToe_UiManager::OnBlueTurn);
    }
}

// Each panel follows its own event, so hiding one does not by itself show the other.
void TicTacToe_UiManager::OnRedTurn(bool isTurn) {
    if (RedPanel) RedPanel->SetActive(isTurn);
}

void TicTacToe_UiManager::OnBlueTurn(bool isTurn) {
    if (BluePanel) BluePanel->SetActive(isTurn);
}

}  // namespace games
