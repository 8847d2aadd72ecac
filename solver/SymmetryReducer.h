// Picks one representative of each set of states that the board's symmetries map onto each other.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/BoardGeometry.h"
#include "solver/PackedState.h"

namespace quorbel::solver {

// Uses those of the square's eight symmetries that map the board's cells onto cells of the
// same kind (free onto free, obstacle onto obstacle). Jumps run along rows and columns, which
// such a map preserves, so mapped states are won in the same number of jumps.
class SymmetryReducer {
public:
    explicit SymmetryReducer(const BoardGeometry& geometry, bool enabled = true);

    // Number of symmetries in use, the identity included.
    int Count() const { return static_cast<int>(mPermutations.size()); }

    // The permutation of free cells of symmetry `index` (0 is the identity).
    const std::vector<int>& Permutation(int index) const { return mPermutations[index]; }

    PackedState Apply(int index, const PackedState& state) const;

    // The smallest image of `state` under the symmetries in use.
    PackedState Canonical(const PackedState& state) const;

private:
    using ByteTables = std::array<std::array<std::uint64_t, 256>, 8>;

    std::uint64_t Map(const ByteTables& tables, std::uint64_t word) const {
        std::uint64_t out = 0;
        for (int b = 0; b < 8; ++b) out |= tables[b][(word >> (8 * b)) & 0xFFu];
        return out;
    }

    int mPlanes = 0;
    std::vector<std::vector<int>> mPermutations;
    std::vector<ByteTables> mTables;  // one per symmetry, identity included
};

}  // namespace quorbel::solver
