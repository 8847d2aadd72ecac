// The position-class invariant of boards where every jump removes the piece jumped over.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "solver/BoardGeometry.h"
#include "solver/PackedState.h"

namespace quorbel::solver {

// Colour the cells by (x + y) mod 3 and by (x - y) mod 3. Three cells in a row or column
// take all three colours of each colouring, so a jump that removes the piece jumped over
// flips the parity of the piece count of every colour: the parities of the sums of two
// colours never change. A state whose four such parities match no single piece on the board
// can never end with one piece. This holds while every jump removes a piece: on a board
// where no jump over an obstacle is possible, from any state whose pieces all have health 1.
class PositionClass {
public:
    explicit PositionClass(const BoardGeometry& geometry);

    // The argument is sound on this board (no jump line passes over an obstacle).
    bool Applies() const { return mApplies; }

    // The four parities of `occupied`, as a number 0..15.
    int Signature(std::uint64_t occupied) const;

    // True when the argument proves that `state` can never be won.
    bool RulesOut(const PackedState& state, int planes) const {
        if (!mApplies) return false;
        for (int k = 0; k < planes; ++k) {
            if (state.Health[k] != 0) return false;
        }
        return ((mFinalSignatures >> Signature(state.Occupied)) & 1u) == 0;
    }

private:
    bool mApplies = false;
    std::array<std::uint64_t, 3> mSum{};   // free cells by (x + y) mod 3
    std::array<std::uint64_t, 3> mDiff{};  // free cells by (x - y) mod 3
    std::uint32_t mFinalSignatures = 0;    // signatures of one piece on a free cell
};

}  // namespace quorbel::solver
