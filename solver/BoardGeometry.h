// A board compiled for search: its free cells, its jump lines and the start state.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "solver/JumpLink.h"
#include "solver/PackedState.h"
#include "solver/SolverBoard.h"

namespace quorbel::solver {

// A free cell is a board cell that is neither an obstacle nor hidden: the only cells whose
// content changes in play. Free cells are numbered in board order.
class BoardGeometry {
public:
    static constexpr int kMaxFreeCells = 64;
    // Jump lines keep the board index of the cell jumped over in a narrow field, so the whole
    // board, hidden cells and obstacles included, may hold no more cells than it can index.
    static constexpr int kMaxCells = std::numeric_limits<decltype(JumpLink::OverCell)>::max() + 1;
    // The most columns (or rows) a board's cells may spread over. Boards are small grids, so a
    // wider spread is a data error; neighbours are found in 64 bits, so any 32-bit position
    // is handled as long as the spread stays within this.
    static constexpr std::int64_t kMaxSpan = kMaxCells;
    static constexpr int kMaxHealth = 1 << PackedState::kMaxPlanes;
    static constexpr int kDirections = 4;
    // The order in which the level run looks at a piece's neighbours: +X, -X, +Y, -Y.
    static constexpr std::array<std::array<int, 2>, kDirections> kDirectionSteps{
        {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

    // Throws SolverBoardError for a board without cells, two cells at one position, a piece whose health is out of
    // range, more free cells than the state can hold, more cells than kMaxCells, or cells
    // spread over more than kMaxSpan columns or rows.
    explicit BoardGeometry(const SolverBoard& board);

    // The checks of the constructor, with room for `maxFreeCells` free cells; returns how many
    // the board has. Throws SolverBoardError as the constructor does.
    static int CheckBoard(const SolverBoard& board, int maxFreeCells);

    const SolverBoard& Board() const { return mBoard; }
    int FreeCells() const { return static_cast<int>(mFreeToBoard.size()); }
    int Planes() const { return mPlanes; }
    std::uint64_t FreeMask() const { return mFreeMask; }
    const JumpLink& Link(int freeCell, int direction) const {
        return mLinks[freeCell * kDirections + direction];
    }
    int BoardIndex(int freeCell) const { return mFreeToBoard[freeCell]; }
    int FreeIndex(int boardIndex) const { return mBoardToFree[boardIndex]; }
    int X(int freeCell) const { return mBoard.Cells[mFreeToBoard[freeCell]].X; }
    int Y(int freeCell) const { return mBoard.Cells[mFreeToBoard[freeCell]].Y; }
    bool HasObstacleJumps() const { return mHasObstacleJumps; }
    const PackedState& StartState() const { return mStart; }

    // The state of the same board with different contents (cell kinds and healths of the free
    // cells of `board`, which must have this geometry's layout).
    PackedState StateOf(const SolverBoard& board) const;

    // The compiled board with the contents of `state` in its free cells.
    SolverBoard BoardOf(const PackedState& state) const;

private:
    SolverBoard mBoard;
    std::vector<int> mFreeToBoard;
    std::vector<int> mBoardToFree;
    std::vector<JumpLink> mLinks;
    std::uint64_t mFreeMask = 0;
    int mPlanes = 0;
    bool mHasObstacleJumps = false;
    PackedState mStart;
};

}  // namespace quorbel::solver
