// What a solver run did: states searched and table use.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorbel::solver {

struct SolverStats {
    std::uint64_t ProofNodes = 0;     // states expanded while deciding whether a win exists
    std::uint64_t OptimiseNodes = 0;  // states expanded while looking for fewer jumps
    std::uint64_t BeamNodes = 0;      // states expanded by the quick search for a first win
    std::size_t TableEntries = 0;
    std::size_t TableBytes = 0;
    std::size_t PeakBytes = 0; // the most memory the run held at once, counted against the cap
    int Symmetries = 1;       // symmetries of the board in use, the identity included
    int LowerBound = 0;       // jumps needed at least, from the healths alone
    int FirstSolution = 0;    // jumps of the first win found, before optimising
    int ProvenBound = 0;      // of a win: no win takes fewer jumps (its length when proven fewest)
    bool ClassProof = false;  // the position-class argument alone proved the board unsolvable
    bool PagodaProof = false; // pagoda weightings (with the position class) proved it unsolvable
    int Pagodas = 0;          // pagoda weightings found for pruning the exhaustive search
    bool BeamWin = false;     // the first win came from the quick search

    std::uint64_t Nodes() const { return ProofNodes + OptimiseNodes + BeamNodes; }
};

}  // namespace quorbel::solver
