/*
 * Works out reversi moves on a plain board value and picks a move from the list for the bot.
 * ScanTurn and Flip both count through FlipsInDirection, so the moves that are offered and the
 * pieces that turn follow one rule. A turn runs from ScanTurn to a choice from its candidates,
 * then to Flip. Nothing carries over between calls: the one static list, in GreedyPick, is cleared
 * before each use.
 */
#include "games/board/othello/rules.h"

namespace games::othello {

using State = Othello_StateEnum;

bool OnBoard(int row, int column) {
    return row >= 0 && row < kSize && column >= 0 && column < kSize;
}

State Opponent(State mover) {
    // Null also gives Red, so the mover has to be a real side.
    return mover == State::Red ? State::Blue : State::Red;
}

Board StartingBoard() {
    Board b{};
    for (auto& row : b) row.fill(State::Null);
    b[3][3] = b[4][4] = State::Red;
    b[3][4] = b[4][3] = State::Blue;
    return b;
}

int FlipsInDirection(const Board& board, int row, int column, int d, State mover) {
    const Direction& dir = kDirections[static_cast<size_t>(d)];
    const State opponent = Opponent(mover);
    int flips = 0;
    for (int r = row + dir.Row, c = column + dir.Column; OnBoard(r, c);
         r += dir.Row, c += dir.Column) {
        const State s = board[static_cast<size_t>(r)][static_cast<size_t>(c)];
        if (s == opponent) {
            ++flips;
            continue;
        }
        // A mover's piece closes the line; an empty cell leaves it open.
        return s == mover ? flips : 0;
    }
    return 0;  // the edge came first
}

void ScanTurn(const Board& board, State mover, TurnScan& out) {
    // The same object may be passed turn after turn, so old counts and candidates must go first.
    out.Red = out.Blue = out.Flips = 0;
    out.Candidates.clear();
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            const State s = board[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (s == State::Red) {
                ++out.Red;
            } else if (s == State::Blue) {
                ++out.Blue;
            } else {
                for (int d = 0; d < static_cast<int>(kDirections.size()); ++d)
                    if (int flips = FlipsInDirection(board, r, c, d, mover); flips > 0) {
                        // A cell that turns 2 to the right and 1 downward adds 3 to the sum and
                        // two entries to the list.
                        out.Flips += flips;
                        out.Candidates.push_back({r, c, flips});
                    }
            }
        }
}

void Flip(Board& board, int row, int column, State mover,
          const std::function<void(int, int)>& turned) {
    for (int d = 0; d < static_cast<int>(kDirections.size()); ++d) {
        // Counting on the half-turned board is sound, because lines leaving one cell in different
        // directions share no other cell.
        const int n = FlipsInDirection(board, row, column, d, mover);
        const Direction& dir = kDirections[static_cast<size_t>(d)];
        for (int i = 1; i <= n; ++i) {
            const int r = row + dir.Row * i, c = column + dir.Column * i;
            board[static_cast<size_t>(r)][static_cast<size_t>(c)] = mover;
            if (turned) turned(r, c);
        }
    }
}

bool IsCorner(int row, int column) {
    return (row == 0 || row == kSize - 1) && (column == 0 || column == kSize - 1);
}

bool IsEdge(int row, int column) {
    const bool ring = row == 0 || row == kSize - 1 || column == 0 || column == kSize - 1;
    // The ring test alone would accept (0, 9), hence the board check.
    return OnBoard(row, column) && ring && !IsCorner(row, column);
}

const ValidPos* GreedyPick(const std::vector<ValidPos>& list, const PickIndex& pick) {
    int best = 0;
    // Indices of the best entries so far; at most one per entry of the list.
    static thread_local std::vector<int> bests;
    bests.clear();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const int flips = list[static_cast<size_t>(i)].Flips;
        if (flips > best) {
            best = flips;
            bests.clear();
            bests.push_back(i);
        } else if (flips == best) {
            bests.push_back(i);
        }
    }
    if (bests.empty()) return nullptr;
    const int n = static_cast<int>(bests.size());
    int k = pick(n);
    // An index outside the list of bests falls back to the first one.
    if (k < 0 || k >= n) k = 0;
    // The result points into the caller's list and lasts only as long as that list stays
    // unchanged.
    return &list[static_cast<size_t>(bests[static_cast<size_t>(k)])];
}

const ValidPos* BotPick(const std::vector<ValidPos>& list, framework::BotLevel level,
                        const PickIndex& pick) {
    if (list.empty()) return nullptr;
    if (level != framework::BotLevel::Easy)
        for (const ValidPos& v : list)
            if (IsCorner(v.Row, v.Column)) return &v;
    if (level == framework::BotLevel::Hard)
        for (const ValidPos& v : list)
            if (IsEdge(v.Row, v.Column)) return &v;
    return GreedyPick(list, pick);
}

}  // namespace games::othello
