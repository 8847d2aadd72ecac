// Pagoda inequalities, first-jump bounds and position classes recomputed from the board's cells.
// SPDX-License-Identifier: MIT
#include "solver/ProofCheck.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

namespace quorbel::solver {

namespace {

// Works out from the board's cells alone whether the last piece can be kept off every free cell.
// Lines finds the jump lines, and both StartClass and Problem build on them. StartClass and
// ClassOf pack their parities in the same bit order, so their results can be compared directly.
// Problem lists the positions after a first jump, then takes the end cells one by one and returns
// text for the first that neither the class nor a weighting excludes.
struct Line {
    int From = -1;
    int Over = -1;
    int To = -1;
    bool OverObstacle = false;
};

bool Free(const SolverCell& cell) { return cell.Kind == CellKind::Empty || cell.Kind == CellKind::Piece; }

// Every line a piece could jump along: from a free cell over a free cell or an obstacle onto a
// free cell, in each of the four directions.
std::vector<Line> Lines(const SolverBoard& board) {
    std::map<std::pair<long long, long long>, int> at;
    for (int i = 0; i < static_cast<int>(board.Cells.size()); ++i) at[{board.Cells[i].X, board.Cells[i].Y}] = i;
    auto find = [&](long long x, long long y) {
        const auto it = at.find({x, y});
        return it == at.end() ? -1 : it->second;
    };
    std::vector<Line> lines;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int a = 0; a < static_cast<int>(board.Cells.size()); ++a) {
        if (!Free(board.Cells[a])) continue;
        for (const auto& step : steps) {
            // The 1LL factor makes the sum long long, so a coordinate at the edge of the int range
            // does not overflow.
            const int b = find(board.Cells[a].X + 1LL * step[0], board.Cells[a].Y + 1LL * step[1]);
            const int c = find(board.Cells[a].X + 2LL * step[0], board.Cells[a].Y + 2LL * step[1]);
            // A gap in the board gives -1 from find and ends the line, just as a blocked landing
            // cell does.
            if (b < 0 || c < 0 || !Free(board.Cells[c])) continue;
            const bool obstacle = board.Cells[b].Kind == CellKind::Obstacle;
            if (!obstacle && !Free(board.Cells[b])) continue;
            lines.push_back({a, b, c, obstacle});
        }
    }
    return lines;
}

// The % operator keeps the sign of its left side: -1 % 3 is -1, and adding 3 before the second %
// gives 2. Cells at negative coordinates thus still index the three counters.
int Mod3(long long value) { return static_cast<int>(((value % 3) + 3) % 3); }

std::string CellText(const SolverBoard& board, int cell) {
    // Appended piece by piece: g++ 12 warns wrongly about the chained "[" + ... form here.
    std::string text = "[";
    text += std::to_string(board.Cells[cell].X);
    text += ", ";
    text += std::to_string(board.Cells[cell].Y);
    text += "]";
    return text;
}

} // namespace

// The three cells of a jump line have three different colours, by x + y and by x - y alike. A jump
// that removes a piece changes each colour's count by one, so all three parities flip and the XOR
// of any two stays the same. Those XORs are the class.
int ProofCheck::ClassOf(const SolverBoard& board, int cell) {
    const long long x = board.Cells[cell].X, y = board.Cells[cell].Y;
    const int s = Mod3(x + y), d = Mod3(x - y);
    // One piece: its colour's count is odd, the others even.
    const int sums[3] = {s == 0, s == 1, s == 2};
    const int diffs[3] = {d == 0, d == 1, d == 2};
    // For cell (0, 0) both s and d are 0, so bits 0 and 2 are set and the class is 5. For cell (1,
    // 0) both are 1, all four bits are set and the class is 15.
    return (sums[0] ^ sums[1]) | ((sums[1] ^ sums[2]) << 1) | ((diffs[0] ^ diffs[1]) << 2) |
           ((diffs[1] ^ diffs[2]) << 3);
}

// The class holds only if every jump removes a piece. A jump over an obstacle, or over a piece
// that survives, flips two parities instead of three, so either possibility gives nothing.
std::optional<int> ProofCheck::StartClass(const SolverBoard& board) {
    for (const Line& line : Lines(board)) {
        if (line.OverObstacle) return std::nullopt;
    }
    int sums[3] = {0, 0, 0}, diffs[3] = {0, 0, 0};
    for (const SolverCell& cell : board.Cells) {
        if (cell.Kind != CellKind::Piece) continue;
        if (cell.Health != 1) return std::nullopt;
        ++sums[Mod3(1LL * cell.X + cell.Y)];
        ++diffs[Mod3(1LL * cell.X - cell.Y)];
    }
    auto odd = [](int n) { return n & 1; };
    return (odd(sums[0]) ^ odd(sums[1])) | ((odd(sums[1]) ^ odd(sums[2])) << 1) |
           ((odd(diffs[0]) ^ odd(diffs[1])) << 2) | ((odd(diffs[1]) ^ odd(diffs[2])) << 3);
}

std::optional<std::string> ProofCheck::Problem(const SolverBoard& board,
                                               const std::vector<PagodaCertificate>& pagodas) {
    const int cells = static_cast<int>(board.Cells.size());
    int pieces = 0;
    bool allOne = true;
    for (const SolverCell& cell : board.Cells) {
        if (cell.Kind != CellKind::Piece) continue;
        ++pieces;
        allOne = allOne && cell.Health == 1;
    }
    if (pieces < 2) return std::nullopt; // the level is judged won only after a jump over a piece
    const std::vector<Line> lines = Lines(board);
    const std::optional<int> startClass = StartClass(board);

    // The positions after one jump from the start (the start itself with two pieces).
    std::vector<std::vector<int>> after;
    std::vector<int> start;
    for (int i = 0; i < cells; ++i) {
        if (board.Cells[i].Kind == CellKind::Piece) start.push_back(i);
    }
    // With two pieces the very first jump may win, so the start itself must be bounded. With more,
    // one jump cannot win, and the positions after it weigh no more than the start, which lets a
    // weighting prove more. If no first jump exists the list stays empty and no position can fail.
    if (pieces == 2) {
        after.push_back(start);
    } else {
        for (const Line& line : lines) {
            const bool fromPiece = board.Cells[line.From].Kind == CellKind::Piece;
            const bool overOk = line.OverObstacle || board.Cells[line.Over].Kind == CellKind::Piece;
            if (!fromPiece || !overOk || board.Cells[line.To].Kind != CellKind::Empty) continue;
            std::vector<int> position;
            for (const int p : start) {
                // The jumped piece is dropped whatever its health. That fits health one only, and
                // holds refuses other boards before it reads these positions.
                if (p != line.From && (line.OverObstacle || p != line.Over)) position.push_back(p);
            }
            position.push_back(line.To);
            after.push_back(std::move(position));
        }
    }

    auto holds = [&](const PagodaCertificate& pagoda) -> std::optional<std::string> {
        // This comes first because the weights are indexed by board cell below.
        if (static_cast<int>(pagoda.Weights.size()) != cells) return "its weights do not list every cell";
        if (!allOne) return "a piece has more than one health, which a pagoda weighting does not cover";
        const auto& w = pagoda.Weights;
        // Just before a win only the pieces on From and Over are left, so the smallest sum of
        // their weights over the lines ending here is the least a winning position can weigh. With
        // sums 5 and 7 the end value is 5.
        std::int64_t endValue = std::numeric_limits<std::int64_t>::max();
        for (const Line& line : lines) {
            // No jump may raise the total, otherwise a light position could later grow to the end
            // value. Over an obstacle only the moving piece counts.
            if (line.OverObstacle ? w[line.From] < w[line.To] : w[line.From] + w[line.Over] < w[line.To]) {
                return "the jump from " + CellText(board, line.From) + " over " + CellText(board, line.Over) +
                       " onto " + CellText(board, line.To) + " raises the weight";
            }
            if (!line.OverObstacle && line.To == pagoda.EndCell)
                endValue = std::min(endValue, w[line.From] + w[line.Over]);
        }
        for (const std::vector<int>& position : after) {
            std::int64_t total = 0;
            for (const int p : position) total += w[p];
            // Equality fails too: with end value 5, a total of 4 can never win, while 5 still
            // might.
            if (total >= endValue) return "a position after the first jump weighs as much as the end value";
        }
        return std::nullopt;
    };

    for (int end = 0; end < cells; ++end) {
        if (!Free(board.Cells[end])) continue;
        // Over may be empty now, since a piece can arrive there later. Lines over obstacles do not
        // count, as such a jump never wins.
        const bool landedOver = std::any_of(lines.begin(), lines.end(),
                                            [&](const Line& line) { return line.To == end && !line.OverObstacle; });
        if (!landedOver) continue;
        // A cell excluded by class needs no weighting. Without a start class, every remaining cell
        // does.
        if (startClass && ClassOf(board, end) != *startClass) continue;
        std::string why = "no pagoda weighting rules it out";
        bool ruledOut = false;
        // Several weightings may name the same cell and one that holds is enough. Otherwise the
        // last failure is the one reported.
        for (const PagodaCertificate& pagoda : pagodas) {
            if (pagoda.EndCell != end) continue;
            const auto problem = holds(pagoda);
            if (!problem) {
                ruledOut = true;
                break;
            }
            why = "its pagoda weighting fails: " + *problem;
        }
        if (!ruledOut) return "the last piece may end on " + CellText(board, end) + ": " + why;
    }
    // The loop above looks weightings up by end cell, so one with an index off the board would go
    // unnoticed without this pass.
    for (const PagodaCertificate& pagoda : pagodas) {
        if (pagoda.EndCell < 0 || pagoda.EndCell >= cells) return "a pagoda weighting names no cell of the board";
    }
    return std::nullopt;
}

} // namespace quorbel::solver
