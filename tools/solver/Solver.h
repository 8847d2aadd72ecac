// Decides whether a board can be won and finds a win with the fewest jumps.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/solver/BoardGeometry.h"
#include "tools/solver/BoundTable.h"
#include "tools/solver/MoveGenerator.h"
#include "tools/solver/PositionClass.h"
#include "tools/solver/SolveResult.h"
#include "tools/solver/SolverBoard.h"
#include "tools/solver/SolverOptions.h"
#include "tools/solver/SymmetryReducer.h"
#include "tools/solver/TranspositionTable.h"

namespace quorbel::solver {

// The level is won by a jump over a piece that leaves at most one piece, so a board that
// starts with fewer than two pieces is never won. The fewest jumps are usually at or near the
// lower bound, so when asked for them the search first tries bounded depth-first searches with
// limits growing from the lower bound, within a node allowance. When those neither find a win
// nor prove there is none, it runs in two steps:
// 1. An exhaustive depth-first search decides whether any win exists. Jumps over obstacles
//    can return to an earlier state, so it finds strongly connected groups of states on the
//    way and marks a group unwinnable only once all of it has been explored.
// 2. When the win found is longer than the lower bound, the bounded searches carry on with
//    growing limits up to it. A bound table keeps for states the least number of jumps they
//    are proven to still need: the smallest over their jumps of one more than what the state
//    after the jump needs. A limit that fails thus tells the next limit worth trying, and
//    states are not searched again at limits already proven too small.
class Solver {
public:
    // Throws std::invalid_argument for a board the solver cannot represent.
    explicit Solver(const SolverBoard& board, SolverOptions options = {});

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
    enum class Proof { Won, Lost, Full };
    enum class Search { Found, NotFound, Stopped };

    // What the bounded searches share: the bounds learned, the solvability proof's table for
    // states it proved unwinnable (when it ran), and when to give up.
    struct Deepening {
        BoundTable& Bounds;
        TranspositionTable* Proven = nullptr;
        std::uint64_t StopAfterNodes = 0;
        bool StopWhenBoundsFull = false;
        std::vector<PackedState> Children;  // the states after each searched state's jumps, depth by depth
    };

    Proof ProveWin(TranspositionTable& table, std::vector<std::uint16_t>& path,
                   SolverStats& stats) const;
    // Looks for a win within `budget` jumps; when there is none, `needed` is the number of
    // jumps proven needed at least (more than `budget`, BoundTable::kUnreachable for never).
    Search SearchWithin(const PackedState& state, int budget, Deepening& run,
                        std::vector<std::uint16_t>& path, SolverStats& stats, int& needed) const;
    bool RuledOut(const PackedState& state) const;
    void OrderForShortWins(const PackedState& state, std::uint16_t* jumps, int count) const;

    SolverOptions mOptions;
    BoardGeometry mGeometry;
    MoveGenerator mMoves;
    SymmetryReducer mSymmetry;
    PositionClass mClass;
};

}  // namespace quorbel::solver
