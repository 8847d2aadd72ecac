// Decides whether a board can be won and finds a win with the fewest jumps.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solver/BoardGeometry.h"
#include "solver/FewestBound.h"
#include "solver/MemoryBudget.h"
#include "solver/MoveGenerator.h"
#include "solver/PagodaBound.h"
#include "solver/PositionClass.h"
#include "solver/PositionScore.h"
#include "solver/SearchStop.h"
#include "solver/SolveResult.h"
#include "solver/SolverBoard.h"
#include "solver/SolverOptions.h"
#include "solver/SymmetryReducer.h"
#include "solver/TranspositionTable.h"
#include "solver/WideSearch.h"

namespace quorbel::solver {

// The level is won by a jump over a piece that leaves at most one piece, so a board that
// starts with fewer than two pieces is never won (the level run judges a win only after such
// a jump). The search runs in steps:
// 1. The board is moved to its standard orientation (CanonicalBoard) and searched there.
// 2. Beam searches of growing width look for a win quickly (BeamSearch).
// 3. When they find none, an exhaustive depth-first search decides whether any win exists.
//    Jumps over obstacles can return to an earlier state, so it finds strongly connected
//    groups of states on the way and marks a group unwinnable only once all of it has been
//    explored. Before it, pagoda weightings (PagodaBound) may prove the start unwinnable at
//    once, and inside it they cut off states that can no longer be won. Unsolvable is only
//    ever the answer of this search, the position class or the pagoda weightings.
// 4. When the win found is longer than the lower bound (FewestBound), bounded depth-first
//    searches with growing limits from that bound look for a shorter one (iterative
//    deepening). The table keeps for every state the least number of jumps it is proven to
//    still need, which also stops cycles from being searched again. When the table is full it
//    goes on as a cache, low bounds giving way to new ones, for a fixed number of states more;
//    then the search stops with the win found and the lower bound proven so far.
// Every win is replayed by SolutionCheck before it is returned. Every step polls one SearchStop,
// so a run is cancelled within a few thousand positions or one pivot of a linear program, and
// never searches more positions than SolverOptions::MaxPositions.
class Solver {
public:
    // Throws std::invalid_argument for a board the solver cannot represent. A board of 65 to 256
    // free cells is searched by WideSearch (breadth first, no pruning); Geometry(), Moves(),
    // Symmetry() and LegalJumps() then describe a stand-in board of one piece.
    explicit Solver(const SolverBoard& board, SolverOptions options = {});

    // Throws std::logic_error if a win found fails its replay (a fault of the solver).
    SolveResult Solve();

    const BoardGeometry& Geometry() const { return mGeometry; }
    const MoveGenerator& Moves() const { return mMoves; }
    const SymmetryReducer& Symmetry() const { return mSymmetry; }

    // The legal jumps of `state` in the level run's order, by board cell indices.
    std::vector<SolverJump> LegalJumps(const PackedState& state) const;
    SolverJump ToJump(std::uint16_t code) const;

    // Jumps over pieces still needed at least: every piece but the survivor must lose all of
    // its health, one per jump, and the survivor keeps at most the largest health.
    static int LowerBound(const PackedState& state, int planes);

private:
    enum class Proof { Won, Lost, Full, Stopped };
    enum class Search { Found, NotFound, Full, Stopped };

    SolveResult SolveHere(MemoryBudget& budget);
    // Fills in the outcome and message of a run that `stop` ended before it decided anything.
    void Stop(const SearchStop& stop, SolveResult& result) const;
    Proof ProveWin(TranspositionTable& table, MemoryBudget& budget, std::vector<std::uint16_t>& path,
                   SolverStats& stats, SearchStop& stop) const;
    // A child position in the search for fewer jumps, with what orders it.
    struct FewestChild {
        PackedState State;
        PackedState Key; // its symmetry representative, as the table keeps it
        std::int64_t Score = 0;
        int Bound = 0;
        std::uint16_t Jump = 0;
        bool OverObstacle = false;
    };
    // A win of at most `budget` jumps from `state`. Once the table is full, the search gives
    // up with Full when stats.OptimiseNodes passes `allowance` (set at the first such call).
    // `scratch` holds the children of the frames under way.
    Search SearchWithin(const PackedState& state, int budget, TranspositionTable& table,
                        std::vector<std::uint16_t>& path, SolverStats& stats, SearchStop& stop,
                        std::uint64_t& allowance, std::vector<FewestChild>& scratch) const;
    bool RuledOut(const PackedState& state) const;
    void OrderForShortWins(const PackedState& state, std::uint16_t* jumps, int count) const;
    void OrderByScore(const PackedState& state, std::uint16_t* jumps, int count) const;
    // Pagoda weightings by board index that rule out every end cell the class leaves.
    std::vector<PagodaCertificate> Certificates(const PackedState& start) const;
    std::string MemoryText(const MemoryBudget& budget) const;

    SolverOptions mOptions;
    BoardGeometry mGeometry;
    MoveGenerator mMoves;
    SymmetryReducer mSymmetry;
    PositionClass mClass;
    PositionScore mScore;
    FewestBound mBound;
    std::optional<PagodaBound> mPagoda; // built when the quick search finds no win
    std::optional<WideSearch> mWide;    // for a board of more than 64 free cells
};

}  // namespace quorbel::solver
