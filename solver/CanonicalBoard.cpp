// Picks the standard orientation of a board by comparing the cell lists of its eight images.
// SPDX-License-Identifier: MIT
#include "solver/CanonicalBoard.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace quorbel::solver {

namespace {

struct Placed {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    CellKind Kind = CellKind::Empty;
    int Health = 1;
    int Original = -1;

    auto Key() const { return std::tuple(X, Y, Kind, Health); }
};

// The cells under symmetry `t` (bit 2 swaps the axes, bits 0 and 1 mirror them), moved to the
// origin and listed column by column.
std::vector<Placed> Image(const SolverBoard& board, int t) {
    std::vector<Placed> cells;
    for (int i = 0; i < static_cast<int>(board.Cells.size()); ++i) {
        const SolverCell& cell = board.Cells[i];
        if (cell.Kind == CellKind::Hide) continue;
        std::int64_t x = (t & 4) ? cell.Y : cell.X;
        std::int64_t y = (t & 4) ? cell.X : cell.Y;
        if (t & 1) x = -x;
        if (t & 2) y = -y;
        cells.push_back({x, y, cell.Kind, cell.Kind == CellKind::Piece ? cell.Health : 1, i});
    }
    if (cells.empty()) return cells;
    std::int64_t minX = cells.front().X, minY = cells.front().Y;
    for (const Placed& c : cells) {
        minX = std::min(minX, c.X);
        minY = std::min(minY, c.Y);
    }
    for (Placed& c : cells) {
        c.X -= minX;
        c.Y -= minY;
    }
    std::sort(cells.begin(), cells.end(), [](const Placed& a, const Placed& b) { return a.Key() < b.Key(); });
    return cells;
}

} // namespace

CanonicalBoard::CanonicalBoard(const SolverBoard& board) {
    std::vector<Placed> best = Image(board, 0);
    for (int t = 1; t < 8; ++t) {
        std::vector<Placed> image = Image(board, t);
        const bool smaller =
            std::lexicographical_compare(image.begin(), image.end(), best.begin(), best.end(),
                                         [](const Placed& a, const Placed& b) { return a.Key() < b.Key(); });
        if (smaller) best = std::move(image);
    }
    std::int64_t columns = 0, rows = 0;
    for (const Placed& c : best) {
        // The geometry refuses boards spread wider than a jump line indexes, so this fits.
        mBoard.Cells.push_back({static_cast<int>(c.X), static_cast<int>(c.Y), c.Kind, c.Health});
        mOriginalIndex.push_back(c.Original);
        columns = std::max(columns, c.X + 1);
        rows = std::max(rows, c.Y + 1);
    }
    mBoard.Columns = static_cast<int>(columns);
    mBoard.Rows = static_cast<int>(rows);
}

SolverJump CanonicalBoard::ToOriginal(const SolverJump& jump) const {
    return SolverJump{mOriginalIndex.at(jump.From), mOriginalIndex.at(jump.Over), mOriginalIndex.at(jump.To)};
}

} // namespace quorbel::solver
