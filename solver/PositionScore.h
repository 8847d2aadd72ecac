// How promising a position looks for a win: progress first, then how close together its pieces are.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "solver/BoardGeometry.h"
#include "solver/PackedState.h"

namespace quorbel::solver {

// Lower is better. A win needs every piece but one gone, and pieces far from the others or
// out on the board's arms are the ones left stranded, so a position scores by its health still
// to remove, then by its pieces' squared distances from the middle of the board and by its
// pieces that have no piece beside them. Every term depends only on where pieces are relative
// to the board, so a position and its mirror images score alike.
class PositionScore {
public:
    explicit PositionScore(const BoardGeometry& geometry);

    std::int64_t Of(const PackedState& state) const;

private:
    int mPlanes;
    std::vector<std::int64_t> mWeight;      // per free cell: squared doubled distance from the middle
    std::vector<std::uint64_t> mNeighbours; // per free cell: the free cells beside it
    std::int64_t mIsolated = 0;             // cost of a piece with no piece beside it
    std::int64_t mHealth = 0;               // cost of one health still to remove
};

} // namespace quorbel::solver
