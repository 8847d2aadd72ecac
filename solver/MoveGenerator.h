// Legal jumps of a packed state and their effect, under the level run's rules.
// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstdint>

#include "solver/BoardGeometry.h"
#include "solver/PackedState.h"

namespace quorbel::solver {

// A jump is coded as freeCell * 4 + direction. Jumps are listed piece by piece in free-cell
// order, each piece's directions in the level run's neighbour order (+X, -X, +Y, -Y).
class MoveGenerator {
public:
    static constexpr int kMaxJumps = BoardGeometry::kMaxFreeCells * BoardGeometry::kDirections;

    explicit MoveGenerator(const BoardGeometry& geometry)
        : mGeometry(geometry), mPlanes(geometry.Planes()), mFreeMask(geometry.FreeMask()) {}

    const BoardGeometry& Geometry() const { return mGeometry; }

    // Writes the legal jumps into `out` (room for kMaxJumps) and returns their number.
    // A piece may jump over a neighbouring piece or obstacle onto an empty free cell.
    int Generate(const PackedState& state, std::uint16_t* out) const {
        const std::uint64_t occupied = state.Occupied;
        const std::uint64_t empty = mFreeMask & ~occupied;
        int count = 0;
        for (std::uint64_t pieces = occupied; pieces != 0; pieces &= pieces - 1) {
            const int from = std::countr_zero(pieces);
            for (int d = 0; d < BoardGeometry::kDirections; ++d) {
                const JumpLink& link = mGeometry.Link(from, d);
                if ((link.LandBit & empty) == 0) continue;
                if (link.OverBit == 0 || (link.OverBit & occupied) != 0) {
                    out[count++] = static_cast<std::uint16_t>(from * BoardGeometry::kDirections + d);
                }
            }
        }
        return count;
    }

    // Makes the jump the way the level run does: the start cell empties, the piece jumped over
    // loses one health (an obstacle is unchanged), and the landing cell takes the jumping
    // piece with its health. Returns true when the piece jumped over left the board.
    bool Apply(PackedState& state, std::uint16_t jump) const {
        const int from = jump / BoardGeometry::kDirections;
        const JumpLink& link = mGeometry.Link(from, jump % BoardGeometry::kDirections);
        const std::uint64_t fromBit = 1ull << from;
        state.Occupied ^= fromBit | link.LandBit;
        for (int k = 0; k < mPlanes; ++k) {
            const std::uint64_t plane = state.Health[k];
            state.Health[k] = (plane & ~fromBit) | (((plane >> from) & 1u) << link.Land);
        }
        if (link.OverBit == 0) return false;
        const int over = link.Over;
        int value = 0;  // health - 1 of the piece jumped over
        for (int k = 0; k < mPlanes; ++k) value |= static_cast<int>((state.Health[k] >> over) & 1u) << k;
        if (value == 0) {
            state.Occupied &= ~link.OverBit;
            return true;
        }
        --value;
        for (int k = 0; k < mPlanes; ++k) {
            state.Health[k] = (state.Health[k] & ~link.OverBit) |
                              (static_cast<std::uint64_t>((value >> k) & 1) << over);
        }
        return false;
    }

    // True when the jump goes over a piece (the only kind of jump after which a win is judged).
    bool OverPiece(std::uint16_t jump) const {
        return mGeometry.Link(jump / BoardGeometry::kDirections, jump % BoardGeometry::kDirections)
                   .OverBit != 0;
    }

private:
    const BoardGeometry& mGeometry;
    int mPlanes;
    std::uint64_t mFreeMask;
};

}  // namespace quorbel::solver
