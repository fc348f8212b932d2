/*
 * Runs the board with one fixed ball component per cell: a move hands colour and state from one
 * component to another, and just the picture slides between them. A tap selects a big ball, sets
 * off an armed bomb, or starts a coroutine along the path the rules found. The end of that travel
 * transfers the contents, checks for lines, grows and sows balls, then tests for a full board. The
 * rules work on a plain copy from ReadCells, and ApplyCells writes results back. Whatever ends a
 * travel must reset `IsCanTouch`, `travelling_` and `CurrentBall` together.
 */
#include "games/solo/line98/matrix_controller.h"

#include <string>

#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "framework/sound_manager.h"
#include "games/solo/line98/game_manager.h"

namespace games {

using line98::Cell;
using line98::kSize;

void Line98_MatrixController::Start() {
    engine::Transform* parent = BallParent ? BallParent : transform();
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            engine::GameObject* go = Ball ? engine::Instantiate(Ball, parent) : nullptr;
            auto* ball = go ? go->GetComponent<Line98_Ball>() : nullptr;
            // A missing template, or one without the ball component, leaves this entry of
            // BallMatrix null, which is why later loops test the pointers.
            if (!ball) continue;
            go->SetName("Ball_" + std::to_string(i * kSize + j));
            ball->Row = i;
            ball->Column = j;
            const engine::Vector2 at = line98::CellPosition(i, j, GridSize);
            if (ball->SelfRectTransform) ball->SelfRectTransform->SetAnchoredPosition(at);
            ball->JumpAnchorPos = at;
            ball->SetState(Line98_ColorEnum::Null, Line98_StateEnum::Null);
            BallMatrix[i][j] = ball;
        }
    }
    // Room for the longest way and the most balls one check can break, so play allocates
    // nothing once it runs.
    path_.reserve(line98::kCells);
    MovingPosLis.reserve(line98::kCells);
    ValidScoreList.reserve(4 * line98::kCells);
    StateHistory.reserve(64);
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &Line98_MatrixController::OnStartCountdown);
    if (Line98_GameManager* gm = Gm()) {
        subs_.Add(gm->OnTouchPos, this, &Line98_MatrixController::OnTouchPos);
        subs_.Add(gm->OnStartGame, this, &Line98_MatrixController::OnStartGame);
        subs_.Add(gm->OnUndo, this, &Line98_MatrixController::OnUndo);
        subs_.Add(gm->OnBomb, this, &Line98_MatrixController::OnBomb);
    }
}

Line98_GameManager* Line98_MatrixController::Gm() const {
    return Line98_GameManager::Instance();
}

void Line98_MatrixController::Play(engine::AudioClip* clip) const {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(clip, 1, 1, -1, "");
}

line98::Cells Line98_MatrixController::ReadCells() const {
    line98::Cells cells{};
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (const Line98_Ball* b = BallMatrix[r][c]) cells[r][c] = b->GetState();
    return cells;
}

void Line98_MatrixController::ApplyCells(const line98::Cells& cells, bool all) {
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (Line98_Ball* b = BallMatrix[r][c]; b && (all || b->GetState() != cells[r][c]))
                b->SetState(cells[r][c].Color, cells[r][c].State);
}

bool Line98_MatrixController::IsBreaking() const {
    for (const auto& row : BallMatrix)
        for (const Line98_Ball* b : row)
            if (b && b->IsBreaking()) return true;
    return false;
}

void Line98_MatrixController::ClearSelection() {
    if (CurrentBall) CurrentBall->StopJumping();
    CurrentBall = nullptr;
}

void Line98_MatrixController::StopMoves() {
    if (travelling_) {
        // The coroutine goes first, so that it cannot start another step or reach FinishTravel
        // after the picture has been put back. The contents were not handed over yet, so the ball
        // still belongs to its old cell.
        StopCoroutine(travel_);
        moveTween_.Kill();
        if (CurrentBall && CurrentBall->SelfRectTransform)
            CurrentBall->SelfRectTransform->SetAnchoredPosition(CurrentBallPositionTemp);
        travelling_ = false;
        MovingPosLis.clear();
        CurrentBall = nullptr;
        IsCanTouch = true;
    }
    for (auto& row : BallMatrix)
        for (Line98_Ball* b : row)
            if (b) b->CancelBreak();
}

// ---- a new game ---------------------------------------------------------------------------

void Line98_MatrixController::OnStartCountdown() {
    // StopMoves needs CurrentBall to put a travelling picture back on its cell; with the selection
    // cleared first, the picture would stay halfway.
    StopMoves();
    ClearSelection();
    StateHistory.clear();
    if (Line98_GameManager* gm = Gm()) gm->StateHistoryCount = 0;
    for (auto& row : BallMatrix)
        for (Line98_Ball* b : row)
            if (b) b->SetState(Line98_ColorEnum::Null, Line98_StateEnum::Null);
}

void Line98_MatrixController::OnStartGame() {
    // The first balls are not checked for lines: five of them in a row wait for a later
    // check.
    SpawnBalls(7, 3);
}

// ---- taps ---------------------------------------------------------------------------------

void Line98_MatrixController::OnTouchPos(engine::Vector2 pos) {
    // While a ball travels, and while balls break (a breaking ball is already taken: it can
    // be neither moved nor landed on, and a move now would see it in a line again).
    if (!IsCanTouch || IsBreaking()) return;
    CurrentTouchGridPos = line98::TouchToCell(pos, TableOffsetY, GridSize);
    if (!line98::OnBoard(CurrentTouchGridPos)) {
        ClearSelection();
        return;
    }
    Line98_Ball* tapped = BallMatrix[CurrentTouchGridPos.x][CurrentTouchGridPos.y];
    if (!tapped) return;
    if (line98::IsBig(tapped->GetState())) {
        if (CurrentBall) CurrentBall->StopJumping();
        if (!IsUseBomb) {
            Play(ChooseBall);
            CurrentBall = tapped;
            tapped->StartJumping();
            return;
        }
        // Saved before the first ball breaks, so Undo can bring the colour back. The comparison
        // below looks at colour alone, so small balls of that colour break too, and SetScore is
        // not called here.
        SaveData();
        Play(Score);
        const Line98_ColorEnum colour = tapped->Color;
        for (auto& row : BallMatrix)
            for (Line98_Ball* b : row)
                if (b && b->Color == colour) b->BreakAnimation();
        IsUseBomb = false;
        CurrentBall = nullptr;
        return;
    }
    // An armed bomb keeps CurrentBall null, so a tap on an empty cell or a small ball ends here
    // and the bomb stays armed.
    if (!CurrentBall) return;
    Matrix = line98::StatesOf(ReadCells());
    CurrentBall->StopJumping();
    const Cell ball{CurrentBall->Row, CurrentBall->Column};
    // The search starts at the tapped cell, so the distances fall towards it and Trace can walk
    // straight from the ball by counting down.
    const int distance = line98::PathSearch(Matrix, Counting, CurrentTouchGridPos, ball);
    // No way: the ball stays selected, without bouncing.
    if (distance == 0) return;
    // From here the move is certain; a tap with no way has returned above and leaves no snapshot
    // in the history. Touches stay closed until FinishTravel or StopMoves opens them.
    IsCanTouch = false;
    SaveData();
    DeltaMoveCount = static_cast<float>(distance);
    Play(MovingBall);
    // The picture's resting place, to which both FinishTravel and StopMoves return it, since the
    // component itself keeps its cell.
    CurrentBallPositionTemp = CurrentBall->SelfRectTransform
                                  ? CurrentBall->SelfRectTransform->AnchoredPosition()
                                  : line98::CellPosition(ball.x, ball.y, GridSize);
    line98::Trace(Counting, ball, CurrentTouchGridPos, distance, path_);
    MovingPosLis.clear();
    for (const Cell c : path_) MovingPosLis.push_back(line98::CellPosition(c.x, c.y, GridSize));
    travelling_ = true;
    travel_ = StartCoroutine(Travel(CurrentBall, tapped));
}

engine::Routine Line98_MatrixController::Travel(Line98_Ball* ball, Line98_Ball* target) {
    // Drawn over the other cells on its way.
    ball->transform()->SetSiblingIndex(line98::kCells - 1);
    // The first point is the ball's own cell, so a way of 4 steps takes 5 waits of 0.1 s, half a
    // second in all, before the extra frame.
    for (size_t i = 0; i < MovingPosLis.size(); ++i) {
        if (ball->SelfRectTransform)
            moveTween_ =
                engine::Tween::AnchorPos(ball->SelfRectTransform, MovingPosLis[i], kStepSeconds);
        co_await engine::Wait(kStepSeconds);
    }
    co_await engine::NextFrame();
    FinishTravel(ball, target);
}

void Line98_MatrixController::FinishTravel(Line98_Ball* ball, Line98_Ball* target) {
    travelling_ = false;
    moveTween_.Kill();
    if (ball->SelfRectTransform)
        ball->SelfRectTransform->SetAnchoredPosition(CurrentBallPositionTemp);
    // Read before SetState overwrites it: whether a small ball was lying here decides whether one
    // extra big ball is sown.
    const Line98_StateEnum landedOn = target->State;
    target->SetState(ball->Color, ball->State);
    ball->SetState(Line98_ColorEnum::Null, Line98_StateEnum::Null);
    ValidScoreCheck(landedOn);
    // Has to follow the sowing, which may have filled the last cells, and the start of any break,
    // whose cells count as free.
    CheckLose();
    MovingPosLis.clear();
    CurrentBall = nullptr;
    IsCanTouch = true;
}

// ---- lines, sowing, the end -----------------------------------------------------------------

void Line98_MatrixController::BreakListed() {
    Play(Score);
    Line98_GameManager* gm = Gm();
    // A line of six lists six cells, so it gives six points and raises OnSetScore six times.
    // LineSearch lists each cell once, so a ball shared by two lines neither breaks nor scores
    // twice.
    for (const engine::Vector2Int c : ValidScoreList) {
        if (Line98_Ball* b = BallMatrix[c.x][c.y]) b->BreakAnimation();
        if (gm) gm->SetScore();
    }
}

void Line98_MatrixController::ValidScoreCheck(Line98_StateEnum state) {
    line98::Cells cells = ReadCells();
    line98::LineSearch(cells, ValidScoreList);
    if (static_cast<int>(ValidScoreList.size()) >= line98::kLine) {
        BreakListed();
        return;
    }
    line98::GrowSmallBalls(cells);
    // Written back before SpawnBalls reads the board afresh; applying this copy later would wipe
    // out the balls just sown.
    ApplyCells(cells);
    // A small ball covered by the move would have grown big in this turn; one big ball sown on a
    // random empty cell makes up for it, besides the usual three small ones.
    SpawnBalls(state == Line98_StateEnum::Small ? 1 : 0, 3);
    ValidScoreCheckAfterSpawnBalls();
}

void Line98_MatrixController::ValidScoreCheckAfterSpawnBalls() {
    line98::LineSearch(ReadCells(), ValidScoreList);
    if (static_cast<int>(ValidScoreList.size()) >= line98::kLine) BreakListed();
}

void Line98_MatrixController::SpawnBalls(int bigBallCount, int smallBallCount) {
    line98::Cells cells = ReadCells();
    line98::SpawnBalls(cells, bigBallCount, smallBallCount,
                       [](int min, int max) { return engine::Random::Range(min, max); });
    ApplyCells(cells);
}

void Line98_MatrixController::CheckLose() {
    // Balls that have begun to break leave their cells free in a moment: a sowing that
    // fills the board and completes a line does not end the game.
    line98::Grid<bool> breaking{};
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            breaking[r][c] = BallMatrix[r][c] && BallMatrix[r][c]->IsBreaking();
    if (!line98::CheckLose(ReadCells(), breaking)) return;
    if (Line98_GameManager* gm = Gm()) gm->Lose();
}

// ---- Undo and the bomb ---------------------------------------------------------------------

void Line98_MatrixController::SaveData() {
    GameState = ReadCells();
    StateHistory.push_back(GameState);
    if (Line98_GameManager* gm = Gm())
        gm->StateHistoryCount = static_cast<int>(StateHistory.size());
}

void Line98_MatrixController::OnUndo() {
    if (StateHistory.empty()) return;
    // A travel or break still running belongs to the move being taken back.
    StopMoves();
    ClearSelection();
    const line98::Cells snapshot = StateHistory.back();
    StateHistory.pop_back();
    // All cells are set, because ApplyCells otherwise compares contents alone and could skip a
    // cell whose break was just cancelled.
    ApplyCells(snapshot, true);
    if (Line98_GameManager* gm = Gm())
        gm->StateHistoryCount = static_cast<int>(StateHistory.size());
}

void Line98_MatrixController::OnBomb() {
    // A travelling ball finishes its way; it is no longer the selection afterwards anyway.
    if (CurrentBall && !travelling_) CurrentBall->StopJumping();
    // While a ball travels, CurrentBall has to stay: StopMoves uses it to put the picture back.
    if (!travelling_) CurrentBall = nullptr;
    IsUseBomb = true;
}

}  // namespace games
