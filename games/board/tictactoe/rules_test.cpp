// The tic-tac-toe rules as tables over board values: every line for both sides, a full
// board without a line, and the bot's reply, checked against a plain game-tree search
// over every position blue can face.
#include "games/board/tictactoe/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "games/board/tictactoe/test_util.h"

namespace games {
namespace {

using State = TicTacToe_StateEnum;
using testing::BoardOf;
using tictactoe::Board;
using tictactoe::Cell;

TEST(TicTacToeRules, EveryLineWinsForTheSideWhoseMarksFillIt) {
    // The eight lines as (row, column) triples; each is filled for a side, with the
    // other side's marks kept off it, and judged from each of its cells.
    const std::vector<std::array<Cell, 3>> lines = {
        {{{0, 0}, {0, 1}, {0, 2}}}, {{{1, 0}, {1, 1}, {1, 2}}}, {{{2, 0}, {2, 1}, {2, 2}}},
        {{{0, 0}, {1, 0}, {2, 0}}}, {{{0, 1}, {1, 1}, {2, 1}}}, {{{0, 2}, {1, 2}, {2, 2}}},
        {{{0, 0}, {1, 1}, {2, 2}}}, {{{0, 2}, {1, 1}, {2, 0}}}};
    for (State side : {State::Red, State::Blue}) {
        const State other = side == State::Red ? State::Blue : State::Red;
        for (size_t l = 0; l < lines.size(); ++l) {
            SCOPED_TRACE(::testing::Message()
                         << "line " << l << " side " << static_cast<int>(side));
            Board b{};
            for (const Cell& c : lines[l]) b[c.Row][c.Column] = side;
            for (const Cell& c : lines[l]) {
                EXPECT_TRUE(tictactoe::CompletesLine(b, c.Row, c.Column, side));
                EXPECT_FALSE(tictactoe::CompletesLine(b, c.Row, c.Column, other));
            }
            // With one cell of the line taken by the other side, no cell of it wins.
            b[lines[l][1].Row][lines[l][1].Column] = other;
            for (const Cell& c : {lines[l][0], lines[l][2]})
                EXPECT_FALSE(tictactoe::CompletesLine(b, c.Row, c.Column, side));
        }
    }
}

TEST(TicTacToeRules, AFullBoardWithoutALineIsADrawAndOneWithALineIsNot) {
    struct Case {
        const char* Name;
        const char* Rows[3];
        bool Full;
        bool RedLine, BlueLine;  // judged from every cell of the side
    };
    const std::vector<Case> cases = {
        {"full, no line: a drawn round", {"XOX", "XOO", "OXX"}, true, false, false},
        {"full with red's diagonal: a win", {"XOO", "OXX", "OXX"}, true, true, false},
        {"one cell left", {"XOX", "XOO", "OX."}, false, false, false},
        {"empty", {"...", "...", "..."}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Board b = BoardOf(c.Rows);
        EXPECT_EQ(tictactoe::IsFull(b), c.Full);
        bool red = false, blue = false;
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) {
                red = red ||
                      (b[r][col] == State::Red && tictactoe::CompletesLine(b, r, col, State::Red));
                blue = blue || (b[r][col] == State::Blue &&
                                tictactoe::CompletesLine(b, r, col, State::Blue));
            }
        EXPECT_EQ(red, c.RedLine);
        EXPECT_EQ(blue, c.BlueLine);
    }
}

TEST(TicTacToeRules, TheBotWinsAtOnceBlocksPrefersTheQuickerWinAndKeepsTheFirstBest) {
    struct Case {
        const char* Name;
        const char* Rows[3];
        Cell Expected;
    };
    const std::vector<Case> cases = {
        {"its own line before blocking red's", {"XX.", "OO.", "X.."}, {1, 2}},
        {"blocks red's line", {"XX.", ".O.", "..."}, {0, 2}},
        {"blocks the diagonal, though red still wins later", {"X..", ".XO", "..."}, {2, 2}},
        // (0, 0) also wins, two moves later: the earlier cell loses to the quicker win.
        {"the win now over a win later", {"...", "..O", "XXO"}, {0, 2}},
        // Red in the centre: every corner holds the draw, every edge loses; the first
        // corner in row-major order is kept.
        {"equal scores keep the earlier cell", {"...", ".X.", "..."}, {0, 0}},
        {"red in a corner: only the centre holds", {"X..", "...", "..."}, {1, 1}},
        {"the last empty cell", {"XOX", "XOO", "OX."}, {2, 2}},
        {"a full board names no cell", {"XOX", "XOO", "OXX"}, tictactoe::kNoCell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(tictactoe::BestReply(BoardOf(c.Rows)), c.Expected);
    }
}

// A plain search without cuts: the score of `mover` playing next at `depth`.
int Plain(Board& b, State mover, int depth) {
    int best =
        mover == State::Blue ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    bool any = false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            if (b[r][c] != State::None) continue;
            any = true;
            b[r][c] = mover;
            const int v =
                tictactoe::CompletesLine(b, r, c, mover)
                    ? (mover == State::Blue ? 10 - depth : depth - 10)
                    : Plain(b, mover == State::Blue ? State::Red : State::Blue, depth + 1);
            b[r][c] = State::None;
            best = mover == State::Blue ? std::max(best, v) : std::min(best, v);
        }
    return any ? best : 0;
}

Cell PlainReply(Board b) {
    Cell pick = tictactoe::kNoCell;
    int best = std::numeric_limits<int>::min();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            if (b[r][c] != State::None) continue;
            b[r][c] = State::Blue;
            const int v =
                tictactoe::CompletesLine(b, r, c, State::Blue) ? 9 : Plain(b, State::Red, 2);
            b[r][c] = State::None;
            if (v > best) {
                best = v;
                pick = {r, c};
            }
        }
    return pick;
}

// Every position of play with blue to move (red started or blue did, no line yet).
void Positions(Board& b, State mover, std::vector<Board>& out) {
    if (mover == State::Blue && !tictactoe::IsFull(b)) out.push_back(b);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            if (b[r][c] != State::None) continue;
            b[r][c] = mover;
            if (!tictactoe::CompletesLine(b, r, c, mover))
                Positions(b, mover == State::Blue ? State::Red : State::Blue, out);
            b[r][c] = State::None;
        }
}

TEST(TicTacToeRules, TheCutSearchPicksWhatTheFullSearchPicksInEveryPosition) {
    std::vector<Board> all;
    Board empty{};
    Positions(empty, State::Red, all);
    Positions(empty, State::Blue, all);
    ASSERT_GT(all.size(), 4000u);
    int differ = 0;
    for (const Board& b : all)
        if (!(tictactoe::BestReply(b) == PlainReply(b))) ++differ;
    EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace games
