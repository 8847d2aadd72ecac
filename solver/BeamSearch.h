// A quick search for a first win: the best-scored positions of each jump count, the rest dropped.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "solver/MemoryBudget.h"
#include "solver/MoveGenerator.h"
#include "solver/PagodaBound.h"
#include "solver/PositionScore.h"
#include "solver/SearchStop.h"
#include "solver/SolverStats.h"
#include "solver/SymmetryReducer.h"

namespace quorbel::solver {

// Keeps at most `width` positions after each jump: all children of the kept positions, one per
// symmetry class, ranked by PositionScore (ties by the class's representative, so the order
// never depends on how jumps were listed). It finds wins on large boards far sooner than an
// exhaustive search, but dropping positions means that finding none proves nothing.
class BeamSearch {
public:
    enum class Outcome { Found, NotFound, Full, Stopped };

    BeamSearch(const MoveGenerator& moves, const SymmetryReducer& symmetry, const PositionScore& score)
        : mMoves(moves), mSymmetry(symmetry), mScore(score) {}

    // On Found, `path` holds the winning jumps from `start`. Positions that `pagoda` (when
    // given) proves unwinnable are dropped before they take a place in the beam. With
    // `endCell` (a free cell) only a win whose last piece stands there counts. `stop` is
    // polled before each position is expanded; Stopped when it says so.
    Outcome Run(const PackedState& start, int width, MemoryBudget& budget, std::vector<std::uint16_t>& path,
                SolverStats& stats, SearchStop& stop, const PagodaBound* pagoda = nullptr, int endCell = -1) const;

private:
    const MoveGenerator& mMoves;
    const SymmetryReducer& mSymmetry;
    const PositionScore& mScore;
};

} // namespace quorbel::solver
