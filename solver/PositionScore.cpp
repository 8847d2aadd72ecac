// Cell weights and neighbour masks of the position score.
// SPDX-License-Identifier: MIT
#include "solver/PositionScore.h"

#include <algorithm>
#include <bit>

namespace quorbel::solver {

// A board without free cells returns early with empty tables; Of reads them only for cells that
// hold pieces.
PositionScore::PositionScore(const BoardGeometry& geometry) : mPlanes(geometry.Planes()) {
    const int cells = geometry.FreeCells();
    if (cells == 0) return;
    std::int64_t minX = geometry.X(0), maxX = minX, minY = geometry.Y(0), maxY = minY;
    for (int f = 0; f < cells; ++f) {
        minX = std::min<std::int64_t>(minX, geometry.X(f));
        maxX = std::max<std::int64_t>(maxX, geometry.X(f));
        minY = std::min<std::int64_t>(minY, geometry.Y(f));
        maxY = std::max<std::int64_t>(maxY, geometry.Y(f));
    }
    std::int64_t heaviest = 0;
    mWeight.resize(cells);
    mNeighbours.assign(cells, 0);
    for (int f = 0; f < cells; ++f) {
        // Doubled coordinates keep the middle of an even-sized board on whole numbers.
        const std::int64_t u = 2 * std::int64_t{geometry.X(f)} - minX - maxX;
        const std::int64_t v = 2 * std::int64_t{geometry.Y(f)} - minY - maxY;
        // Squared distance from the middle in doubled units: columns 0 to 3 give u = -3, -1, 1, 3,
        // so the outer ones weigh 9 and the inner ones 1.
        mWeight[f] = u * u + v * v;
        heaviest = std::max(heaviest, mWeight[f]);
        for (int g = 0; g < cells; ++g) {
            const std::int64_t dx = std::int64_t{geometry.X(g)} - geometry.X(f);
            const std::int64_t dy = std::int64_t{geometry.Y(g)} - geometry.Y(f);
            // A squared distance of 1 leaves just the four side neighbours, no diagonals and not
            // the cell itself.
            if (dx * dx + dy * dy == 1) mNeighbours[f] |= 1ull << g;
        }
    }
    // One more than the heaviest cell, so being isolated costs more than any placement. If the
    // heaviest is 18, this is 19 and a piece adds at most 37.
    mIsolated = heaviest + 1;
    // Any position with less health to remove ranks first, whatever its layout.
    mHealth = (heaviest + mIsolated) * BoardGeometry::kMaxHealth * BoardGeometry::kMaxFreeCells + 1;
}

// Lower scores rank first. Neighbours are judged by pieces alone, so a piece beside only obstacles
// counts as isolated.
std::int64_t PositionScore::Of(const PackedState& state) const {
    std::int64_t score = mHealth * state.TotalHealth(mPlanes);
    for (std::uint64_t pieces = state.Occupied; pieces != 0; pieces &= pieces - 1) {
        const int f = std::countr_zero(pieces);
        score += mWeight[f];
        if ((mNeighbours[f] & state.Occupied) == 0) score += mIsolated;
    }
    return score;
}

} // namespace quorbel::solver
