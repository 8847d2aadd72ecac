// Finds a board's symmetries and maps packed states through byte lookup tables.
// SPDX-License-Identifier: MIT
#include "solver/SymmetryReducer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace quorbel::solver {

// Finds which mirrorings and rotations map the board onto itself, then turns each into lookup
// tables so that searched states can be mapped cheaply. The constructor tests the candidates cell
// by cell and keeps a permutation of the free cells for those that fit. From each permutation it
// builds one set of byte tables, under the same index. Apply and Canonical only read those tables,
// so the work per cell is done once per board.
SymmetryReducer::SymmetryReducer(const BoardGeometry& geometry, bool enabled)
    : mPlanes(geometry.Planes()) {
    const SolverBoard& board = geometry.Board();
    // Positions are worked in 64 bits: doubled 32-bit coordinates and their sums do not fit in 32.
    using Position = std::pair<std::int64_t, std::int64_t>;
    std::map<Position, int> playable;  // position -> board index
    std::int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
    for (int i = 0; i < static_cast<int>(board.Cells.size()); ++i) {
        const SolverCell& cell = board.Cells[i];
        // Left out of the map and the bounding box, so a symmetry that would move a playable cell
        // onto a hidden one fails as if the position were missing.
        if (cell.Kind == CellKind::Hide) continue;
        playable[{cell.X, cell.Y}] = i;
        minX = std::min<std::int64_t>(minX, cell.X);
        maxX = std::max<std::int64_t>(maxX, cell.X);
        minY = std::min<std::int64_t>(minY, cell.Y);
        maxY = std::max<std::int64_t>(maxY, cell.Y);
    }
    std::vector<int> identity(geometry.FreeCells());
    for (int f = 0; f < geometry.FreeCells(); ++f) identity[f] = f;
    // Pushed even when symmetries are disabled: index 0 must be the identity, since Canonical
    // starts from the state itself and tries images from 1 on.
    mPermutations.push_back(identity);

    if (enabled && !playable.empty()) {
        const std::int64_t sx = minX + maxX;
        const std::int64_t sy = minY + maxY;
        // In doubled coordinates centred on the bounding box, each symmetry is a signed swap.
        for (int t = 1; t < 8; ++t) {
            std::vector<int> permutation(geometry.FreeCells(), -1);
            bool fits = true;
            for (const auto& [position, index] : playable) {
                const std::int64_t u = 2 * position.first - sx;
                const std::int64_t v = 2 * position.second - sy;
                std::int64_t mu = (t & 4) ? v : u;
                std::int64_t mv = (t & 4) ? u : v;
                if (t & 1) mu = -mu;
                if (t & 2) mv = -mv;
                // Only a swap of axes can fail here, when sx and sy differ in parity. On a 3 by 2
                // board at the origin, sx = 2 and sy = 1, so cell (0, 0) gets mu = -1 and mu + sx
                // = 1, which is no whole column.
                if (((mu + sx) & 1) != 0 || ((mv + sy) & 1) != 0) {
                    fits = false;
                    break;
                }
                const auto image = playable.find({(mu + sx) / 2, (mv + sy) / 2});
                // Pieces and empty cells count as alike because play changes them; obstacles must
                // land on obstacles.
                if (image == playable.end() ||
                    (board.Cells[image->second].Kind == CellKind::Obstacle) !=
                        (board.Cells[index].Kind == CellKind::Obstacle)) {
                    fits = false;
                    break;
                }
                const int from = geometry.FreeIndex(index);
                if (from >= 0) permutation[from] = geometry.FreeIndex(image->second);
            }
            if (fits) mPermutations.push_back(std::move(permutation));
        }
    }

    for (const auto& permutation : mPermutations) {
        ByteTables tables{};
        for (int b = 0; b < 8; ++b) {
            for (int value = 0; value < 256; ++value) {
                std::uint64_t out = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int cell = 8 * b + bit;
                    // Bits past the last free cell map to nothing. For example, b = 1 and value =
                    // 5 stand for free cells 8 and 10.
                    if ((value >> bit) & 1 && cell < static_cast<int>(permutation.size())) {
                        out |= 1ull << permutation[cell];
                    }
                }
                tables[b][value] = out;
            }
        }
        mTables.push_back(tables);
    }
}

PackedState SymmetryReducer::Apply(int index, const PackedState& state) const {
    PackedState out;
    out.Occupied = Map(mTables[index], state.Occupied);
    // Health planes take the same permutation as the occupancy, so each piece keeps its health.
    for (int k = 0; k < mPlanes; ++k) out.Health[k] = Map(mTables[index], state.Health[k]);
    return out;
}

PackedState SymmetryReducer::Canonical(const PackedState& state) const {
    PackedState best = state;
    for (std::size_t s = 1; s < mTables.size(); ++s) {
        const std::uint64_t occupied = Map(mTables[s], state.Occupied);
        // Drops most losing images before their health planes are mapped; equal occupancy goes on,
        // as health then breaks the tie. This relies on Less ranking Occupied first.
        if (occupied > best.Occupied) continue;
        PackedState image;
        image.Occupied = occupied;
        for (int k = 0; k < mPlanes; ++k) image.Health[k] = Map(mTables[s], state.Health[k]);
        if (image.Less(best, mPlanes)) best = image;
    }
    return best;
}

}  // namespace quorbel::solver
