// Compiles a solver board into free cells, jump lines and a packed start state.
// SPDX-License-Identifier: MIT
#include "solver/BoardGeometry.h"

#include "solver/SolverBoardError.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace quorbel::solver {

// Free-cell indexes of jump lines are stored in as narrow a field as the index of any cell.
static_assert(BoardGeometry::kMaxFreeCells <= std::numeric_limits<decltype(JumpLink::Land)>::max() + 1);

namespace {

std::string PositionText(const SolverCell& cell) {
    return "[" + std::to_string(cell.X) + ", " + std::to_string(cell.Y) + "]";
}

// Refuses boards whose cells spread over more columns or rows than the solver handles.
void CheckSpan(const SolverBoard& board) {
    // `front()` below needs at least one cell, so an empty board returns before it is read.
    if (board.Cells.empty()) return;
    std::int64_t minX = board.Cells.front().X, maxX = minX;
    std::int64_t minY = board.Cells.front().Y, maxY = minY;
    for (const SolverCell& cell : board.Cells) {
        minX = std::min<std::int64_t>(minX, cell.X);
        maxX = std::max<std::int64_t>(maxX, cell.X);
        minY = std::min<std::int64_t>(minY, cell.Y);
        maxY = std::max<std::int64_t>(maxY, cell.Y);
    }
    auto check = [](const char* axis, const char* lines, std::int64_t low, std::int64_t high) {
        // Both ends count: X from -2 to 3 gives 3 - (-2) + 1 = 6 columns. The sum is made in 64
        // bits because cells at opposite ends of the 32-bit range would overflow an int.
        const std::int64_t span = high - low + 1;
        if (span <= BoardGeometry::kMaxSpan) return;
        throw SolverBoardError(-1, "",
                               std::string("cells spread over ") + std::to_string(span) + " " + lines +
                                   " (" + axis + " from " + std::to_string(low) + " to " +
                                   std::to_string(high) + "); the solver handles at most " +
                                   std::to_string(BoardGeometry::kMaxSpan));
    };
    check("X", "columns", minX, maxX);
    check("Y", "rows", minY, maxY);
}

// Returns the fewest planes that can store every health up to `maxHealth`. A plane holds one bit
// of health - 1, so a largest health of 1 needs 0 planes, 2 needs 1, 3 and 4 need 2, and 5 needs
// 3. Healths are at most kMaxHealth by then, which keeps the result within
// PackedState::kMaxPlanes.
int PlanesFor(int maxHealth) {
    int planes = 0;
    while ((1 << planes) < maxHealth) ++planes;
    return planes;
}

}  // namespace

// Errors about the whole board carry index -1 and an empty field name; errors about one cell carry
// its board index and the field at fault. The first failed check throws, so one call reports one
// error.
int BoardGeometry::CheckBoard(const SolverBoard& board, int maxFreeCells) {
    if (board.Cells.empty()) throw SolverBoardError(-1, "", "the board has no cells");
    // This comes before the loops that cast the size to int, and it keeps every board index small
    // enough for JumpLink::OverCell.
    if (board.Cells.size() > static_cast<std::size_t>(kMaxCells)) {
        throw SolverBoardError(-1, "",
                               "board has " + std::to_string(board.Cells.size()) +
                                   " cells (hidden cells and obstacles included); the solver "
                                   "handles at most " +
                                   std::to_string(kMaxCells));
    }
    CheckSpan(board);
    std::set<std::pair<std::int64_t, std::int64_t>> positions;
    int free = 0;
    for (int i = 0; i < static_cast<int>(board.Cells.size()); ++i) {
        const SolverCell& cell = board.Cells[i];
        // `emplace` reports false when the position is already taken. Obstacles and hidden cells
        // count too, so that the constructor's position lookup has one answer for each position.
        if (!positions.emplace(cell.X, cell.Y).second) {
            throw SolverBoardError(i, "Position",
                                   "cell " + PositionText(cell) + ": two cells share this position");
        }
        // Health is checked for pieces alone, since StateOf does not read it for an empty cell.
        if (cell.Kind == CellKind::Piece) {
            // The level run removes a piece only when its health reaches exactly 0, so a piece
            // that starts below 1 could never leave: such a board is a data error.
            if (cell.Health < 1 || cell.Health > kMaxHealth) {
                throw SolverBoardError(i, "Health",
                                       "cell " + PositionText(cell) + ": health " +
                                           std::to_string(cell.Health) + " is out of range (1 to " +
                                           std::to_string(kMaxHealth) + ")");
            }
        }
        if (cell.Kind == CellKind::Empty || cell.Kind == CellKind::Piece) {
            // The test comes before the count, so exactly `maxFreeCells` cells pass: with a limit
            // of 64, the 65th free cell throws.
            if (free == maxFreeCells) {
                throw SolverBoardError(-1, "",
                                       "board has more than " + std::to_string(maxFreeCells) +
                                           " cells that are neither obstacles nor hidden; the "
                                           "solver handles at most " +
                                           std::to_string(maxFreeCells));
            }
            ++free;
        }
    }
    return free;
}

// Works in two passes: the first numbers the free cells and maps positions to board indexes, the
// second finds the jump lines. They can't be merged, because a neighbour may stand later in board
// order than the cell that jumps.
BoardGeometry::BoardGeometry(const SolverBoard& board) : mBoard(board) {
    CheckBoard(board, kMaxFreeCells);
    std::map<std::pair<std::int64_t, std::int64_t>, int> byPosition;
    // Obstacles and hidden cells keep -1, which the second pass reads as "no piece can land here".
    mBoardToFree.assign(board.Cells.size(), -1);
    // Starting at 1 gives a board without pieces 0 planes.
    int maxHealth = 1;
    for (int i = 0; i < static_cast<int>(board.Cells.size()); ++i) {
        const SolverCell& cell = board.Cells[i];
        byPosition.emplace(std::pair<std::int64_t, std::int64_t>{cell.X, cell.Y}, i);
        if (cell.Kind == CellKind::Piece) maxHealth = std::max(maxHealth, cell.Health);
        if (cell.Kind == CellKind::Empty || cell.Kind == CellKind::Piece) {
            // The size before the push is the new cell's free index, so the two tables stay
            // inverse. Kinds Obstacle, Empty, Piece give mBoardToFree {-1, 0, 1} and mFreeToBoard
            // {1, 2}.
            mBoardToFree[i] = static_cast<int>(mFreeToBoard.size());
            mFreeToBoard.push_back(i);
        }
    }
    mPlanes = PlanesFor(maxHealth);
    // Shifting a 64-bit value by 64 is undefined, so a full board gets its mask directly. Five
    // free cells give binary 11111.
    mFreeMask = FreeCells() == 64 ? ~0ull : (1ull << FreeCells()) - 1;

    // Gives a board index, not a free index, or -1 where the board has no cell. Hidden cells are
    // found as well, so callers must check the kind.
    auto find = [&](std::int64_t x, std::int64_t y) -> int {
        const auto found = byPosition.find({x, y});
        return found == byPosition.end() ? -1 : found->second;
    };
    // Each free cell owns kDirections slots in a row, as Link() expects: cell 2, direction 1 is
    // slot 2 * 4 + 1 = 9. A direction without a jump line keeps the default link.
    mLinks.assign(static_cast<std::size_t>(FreeCells()) * kDirections, JumpLink{});
    for (int f = 0; f < FreeCells(); ++f) {
        const SolverCell& from = board.Cells[mFreeToBoard[f]];
        for (int d = 0; d < kDirections; ++d) {
            const auto [dx, dy] = kDirectionSteps[d];
            // In 64 bits a step past the 32-bit limits finds no cell instead of wrapping round.
            const std::int64_t x = from.X, y = from.Y;
            const int over = find(x + dx, y + dy);
            const int land = find(x + 2 * dx, y + 2 * dy);
            if (over < 0 || land < 0) continue;
            const CellKind overKind = board.Cells[over].Kind;
            // The cell jumped over may be free or an obstacle, but the landing cell must be free.
            // Whether these cells hold pieces is left out, because that changes in play and the
            // lines do not.
            if (overKind == CellKind::Hide || mBoardToFree[land] < 0) continue;
            JumpLink& link = mLinks[f * kDirections + d];
            // This is a board index because an obstacle has no free index; Land and Over are free
            // indexes.
            link.OverCell = static_cast<std::int16_t>(over);
            link.Land = static_cast<std::int8_t>(mBoardToFree[land]);
            link.LandBit = 1ull << link.Land;
            // A jump over an obstacle leaves Over and OverBit at their defaults, as there is no
            // free cell to name.
            if (overKind == CellKind::Obstacle) {
                mHasObstacleJumps = true;
            } else {
                link.Over = static_cast<std::int8_t>(mBoardToFree[over]);
                link.OverBit = 1ull << link.Over;
            }
        }
    }
    // Must stay last: StateOf reads mBoard, mFreeToBoard and mPlanes.
    mStart = StateOf(board);
}

PackedState BoardGeometry::StateOf(const SolverBoard& board) const {
    if (board.Cells.size() != mBoard.Cells.size()) {
        throw std::invalid_argument("board does not match the compiled layout");
    }
    PackedState state;
    for (int f = 0; f < FreeCells(); ++f) {
        const SolverCell& cell = board.Cells[mFreeToBoard[f]];
        if (cell.Kind == CellKind::Obstacle || cell.Kind == CellKind::Hide) {
            throw std::invalid_argument("cell " + PositionText(cell) +
                                        " does not match the compiled layout");
        }
        if (cell.Kind != CellKind::Piece) continue;
        // The limit comes from the compiled planes, not from kMaxHealth. A geometry compiled with
        // a strongest piece of 3 has 2 planes, so health 4 still fits and 5 throws.
        if (cell.Health < 1 || cell.Health > (1 << mPlanes)) {
            throw std::invalid_argument("cell " + PositionText(cell) + ": health " +
                                        std::to_string(cell.Health) + " is out of range");
        }
        state.Occupied |= 1ull << f;
        for (int k = 0; k < mPlanes; ++k) {
            // Bit k of health - 1 goes to plane k. Health 3 in free cell 5 is stored as 2, binary
            // 10, so bit 5 is set in Health[1] alone; health 1 sets no plane bit.
            if (((cell.Health - 1) >> k) & 1) state.Health[k] |= 1ull << f;
        }
    }
    return state;
}

SolverBoard BoardGeometry::BoardOf(const PackedState& state) const {
    // The copy supplies positions, obstacles and hidden cells, which a packed state does not hold.
    SolverBoard board = mBoard;
    for (int f = 0; f < FreeCells(); ++f) {
        SolverCell& cell = board.Cells[mFreeToBoard[f]];
        const bool piece = ((state.Occupied >> f) & 1u) != 0;
        cell.Kind = piece ? CellKind::Piece : CellKind::Empty;
        cell.Health = piece ? state.HealthAt(f, mPlanes) : 1;
    }
    return board;
}

}  // namespace quorbel::solver
