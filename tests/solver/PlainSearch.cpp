// Breadth-first search over whole boards by the jump rules alone, no pruning, no symmetry.
// SPDX-License-Identifier: MIT
#include "tests/solver/PlainSearch.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quorbel::solver::testing {

namespace {

// For each cell and direction: the cell passed over and the landing cell, or -1.
std::vector<std::array<std::pair<int, int>, 4>> LinesOf(const SolverBoard& board) {
    const int cells = static_cast<int>(board.Cells.size());
    // The wide keys let a lookup one or two steps past the int range simply find nothing.
    std::map<std::pair<long long, long long>, int> at;
    for (int i = 0; i < cells; ++i) at[{board.Cells[i].X, board.Cells[i].Y}] = i;
    auto find = [&](long long x, long long y) {
        const auto it = at.find({x, y});
        return it == at.end() ? -1 : it->second;
    };
    std::vector<std::array<std::pair<int, int>, 4>> lines(cells);
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int i = 0; i < cells; ++i) {
        for (int d = 0; d < 4; ++d) {
            // 1LL widens the sum before the addition, so a cell at x = 2147483647 looks for
            // 2147483648 instead of overflowing.
            lines[i][d] = {find(board.Cells[i].X + 1LL * steps[d][0], board.Cells[i].Y + 1LL * steps[d][1]),
                           find(board.Cells[i].X + 2LL * steps[d][0], board.Cells[i].Y + 2LL * steps[d][1])};
        }
    }
    return lines;
}

// Depth-first search with a jump limit. It keeps no table of visited positions, so a position
// reached by two routes is searched and counted twice. Positions keeps growing over successive
// Search calls, which makes MaxPositions a budget for all limits together. Board is a reference
// and must outlive the search.
struct Deepening {
    const SolverBoard& Board;
    std::vector<std::array<std::pair<int, int>, 4>> Lines;
    std::size_t MaxPositions;
    std::size_t Positions = 0;

    // Lower bound on the jumps still needed. A jump takes away at most one health, and the piece
    // left at the end has at most the health of the strongest one now, so everything else must be
    // worn down. Healths 3, 1, 1 need at least 5 - 3 = 2 jumps; jumps over obstacles can only add
    // to that.
    int Needed(const std::string& position) const {
        int total = 0, strongest = 0, pieces = 0;
        for (const char c : position) {
            if (c == 0) continue;
            ++pieces;
            total += c;
            strongest = std::max<int>(strongest, c);
        }
        return pieces < 2 ? 0 : total - strongest;
    }

    // 1: a win within `limit` jumps; 0: none; -1: gave up.
    int Search(std::string& position, int limit) {
        if (++Positions > MaxPositions) return -1;
        const int cells = static_cast<int>(position.size());
        for (int from = 0; from < cells; ++from) {
            if (position[from] == 0) continue;
            for (int d = 0; d < 4; ++d) {
                const auto [over, land] = Lines[from][d];
                if (over < 0 || land < 0 || position[land] != 0) continue;
                const CellKind landKind = Board.Cells[land].Kind;
                if (landKind == CellKind::Obstacle || landKind == CellKind::Hide) continue;
                const bool overPiece = position[over] != 0;
                // An empty cell can be passed only if it is an obstacle; plain empty and hidden
                // cells block the jump.
                if (!overPiece && Board.Cells[over].Kind != CellKind::Obstacle) continue;
                // Working on a copy leaves `position` intact for the remaining cells and
                // directions.
                std::string child = position;
                child[land] = child[from];
                child[from] = 0;
                if (overPiece) {
                    --child[over];
                    int left = 0;
                    for (const char c : child) left += c != 0 ? 1 : 0;
                    // A win needs this very jump to remove a piece and leave a single one. It is
                    // tested before the limit because the jump just made is already covered:
                    // Search is entered with a limit of at least 1.
                    if (child[over] == 0 && left <= 1) return 1;
                }
                // This jump has used one of the limit. With limit 3 and a child of healths 2, 2,
                // 1, at least 5 - 2 = 3 jumps remain but only 2 are allowed, so the child is
                // skipped.
                if (limit <= 1 || Needed(child) > limit - 1) continue;
                const int found = Search(child, limit - 1);
                // Passes up both a win and giving up at once; only 0 lets the loop try the next
                // jump.
                if (found != 0) return found;
            }
        }
        return 0;
    }
};

} // namespace

// Repeats the limited search with a limit that grows by one. The first limit that yields a win is
// the fewest jumps, since smaller limits either failed or lay below the bound from Needed.
PlainAnswer FewestByDeepening(const SolverBoard& board, std::size_t maxPositions) {
    PlainAnswer answer;
    std::string start(board.Cells.size(), '\0');
    for (std::size_t i = 0; i < board.Cells.size(); ++i) {
        if (board.Cells[i].Kind == CellKind::Piece) start[i] = static_cast<char>(board.Cells[i].Health);
    }
    Deepening search{board, LinesOf(board), maxPositions};
    // With fewer than two pieces no jump can remove one and leave one, so the answer is finished
    // with Fewest left unset.
    if (std::count_if(start.begin(), start.end(), [](char c) { return c != 0; }) < 2) {
        answer.Finished = true;
        return answer;
    }
    // Without a table it cannot tell a board with no win from a long one: it only answers wins.
    for (int limit = std::max(1, search.Needed(start));; ++limit) {
        // Every call counts at least its start position, so the budget ends the loop even on a
        // board without a win.
        const int found = search.Search(start, limit);
        answer.Positions = search.Positions;
        if (found < 0) return answer;
        if (found > 0) {
            answer.Finished = true;
            answer.Fewest = limit;
            return answer;
        }
    }
}

// Expands all positions reachable in one jump, then in two, and so on. Finished without a Fewest
// means that no win exists; not Finished means that more than maxPositions distinct positions
// turned up first.
PlainAnswer FewestByBreadth(const SolverBoard& board, std::size_t maxPositions) {
    PlainAnswer answer;
    const int cells = static_cast<int>(board.Cells.size());
    std::map<std::pair<int, int>, int> at;
    for (int i = 0; i < cells; ++i) at[{board.Cells[i].X, board.Cells[i].Y}] = i;
    // For each cell and direction: the cell passed over and the landing cell, or -1.
    std::vector<std::array<std::pair<int, int>, 4>> lines(cells);
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    auto find = [&](long long x, long long y) {
        const auto it = at.find({static_cast<int>(x), static_cast<int>(y)});
        // The cast to int can wrap a coordinate that is out of range onto a real cell, so the key
        // found is compared with the wide values before it is accepted.
        return it == at.end() || it->first.first != x || it->first.second != y ? -1 : it->second;
    };
    std::string start(cells, '\0');
    int pieces = 0;
    for (int i = 0; i < cells; ++i) {
        const SolverCell& cell = board.Cells[i];
        if (cell.Kind == CellKind::Piece) {
            // A position is a string with one char per cell holding the piece's health, 0 where
            // there is none. Obstacles and hidden cells are also 0, which is why the jump test has
            // to look at the cell kind too.
            start[i] = static_cast<char>(cell.Health);
            ++pieces;
        }
        for (int d = 0; d < 4; ++d) {
            const int over = find(cell.X + 1LL * steps[d][0], cell.Y + 1LL * steps[d][1]);
            const int land = find(cell.X + 2LL * steps[d][0], cell.Y + 2LL * steps[d][1]);
            lines[i][d] = {over, land};
        }
    }
    auto kind = [&](int i) { return board.Cells[i].Kind; };
    // The start counts as seen, so a series of jumps leading back to it is not expanded again.
    std::unordered_set<std::string> seen{start};
    std::vector<std::string> level{start};
    if (pieces < 2) {
        answer.Finished = true;
        answer.Positions = 1;
        return answer;
    }
    // `level` holds the positions first reached after depth - 1 jumps. Health never grows and seen
    // positions are dropped, so the levels run empty in the end.
    for (int depth = 1; !level.empty(); ++depth) {
        std::vector<std::string> next;
        for (const std::string& position : level) {
            for (int from = 0; from < cells; ++from) {
                if (position[from] == 0) continue;
                for (int d = 0; d < 4; ++d) {
                    const auto [over, land] = lines[from][d];
                    if (over < 0 || land < 0 || kind(land) == CellKind::Obstacle || kind(land) == CellKind::Hide ||
                        position[land] != 0) {
                        continue;
                    }
                    const bool overPiece = position[over] != 0;
                    if (!overPiece && kind(over) != CellKind::Obstacle) continue;
                    std::string child = position;
                    child[land] = child[from];
                    child[from] = 0;
                    if (overPiece) {
                        --child[over];
                        int left = 0;
                        for (const char c : child) left += c != 0 ? 1 : 0;
                        // Wins are recognised as the child is made. Levels are finished in order,
                        // so no win with fewer jumps can have been missed: "o o ." ends here at
                        // depth 1.
                        if (child[over] == 0 && left <= 1) {
                            answer.Finished = true;
                            answer.Fewest = depth;
                            answer.Positions = seen.size();
                            return answer;
                        }
                    }
                    // A position met before was reached in no more jumps than now, so dropping it
                    // cannot lose a shorter win.
                    if (seen.insert(child).second) {
                        if (seen.size() > maxPositions) {
                            answer.Positions = seen.size();
                            return answer;
                        }
                        // The set already holds its own copy, so the child can be moved.
                        next.push_back(std::move(child));
                    }
                }
            }
        }
        level = std::move(next);
    }
    // Every reachable position was expanded without a win, which proves that there is none.
    answer.Finished = true;
    answer.Positions = seen.size();
    return answer;
}

} // namespace quorbel::solver::testing
