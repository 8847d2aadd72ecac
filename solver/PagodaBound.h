// Pagoda weightings of a board, found by linear programs, that rule out single-piece endings.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "solver/BoardGeometry.h"
#include "solver/PackedState.h"
#include "solver/PositionClass.h"

namespace quorbel::solver {

// For every cell the last piece might end on, a linear program looks for weights of the free
// cells such that no jump raises the weighted sum of the pieces (see PagodaCertificate) and the
// end cell outweighs the start as much as possible; the answer is scaled to whole numbers and
// checked exactly before it is kept. A state is ruled out when for every end cell left (the
// position class narrows them where it applies) some weighting's sum is below that cell's
// weight. The argument counts a jump over a piece as removing it, so it is applied only to
// states where every piece has health 1; jumps over obstacles are covered by the weights.
class PagodaBound {
public:
    struct Weighting {
        int EndCell = -1; // free cell it was built for
        std::array<std::int64_t, BoardGeometry::kMaxFreeCells> Weight{};
        // By free cell: the least weight of two pieces a jump onto it can leave it from
        // (kNoEnd where no jump over a piece lands there).
        std::array<std::int64_t, BoardGeometry::kMaxFreeCells> EndValue{};
    };
    static constexpr std::int64_t kNoEnd = std::numeric_limits<std::int64_t>::max();

    // `ends` narrows the cells the last piece may end on (a search for a win on one cell).
    // `stopped` is asked before each program and each of its pivots; once it says stop, the
    // programs left are skipped and the weightings found so far kept (each is still sound).
    PagodaBound(const BoardGeometry& geometry, const PositionClass& positionClass, const PackedState& start,
                std::uint64_t ends = ~std::uint64_t{0}, const std::function<bool()>& stopped = {});

    // True when the weightings prove that `state` can never be won.
    bool RulesOut(const PackedState& state) const;
    // The weighting that proves no win from the start `start` ends on `end`, or nothing. A start
    // of three or more pieces needs two jumps at least, so the heaviest position after one
    // jump bounds what is left before the last: a forced first jump may cost what the start
    // alone does not.
    const Weighting* StartProof(const PackedState& start, int end) const;
    // The bound a weighting sets on any win from `start` (see StartProof).
    std::int64_t StartBound(const Weighting& weighting, const PackedState& start) const;
    // True when for every end cell left some weighting proves it (StartProof).
    bool RulesOutStart(const PackedState& start) const;
    // Adds one signed program over all the start's end cells at once (it costs more than the
    // others, so it is left until a quick search found no win), keeping its weighting if it
    // proves the start; then tells RulesOutStart. `stopped` as for the constructor.
    bool Strengthen(const PackedState& start, const std::function<bool()>& stopped = {});

    // Free cells the last piece could end on, from `state` on (all free cells where the
    // position class does not apply or the state has stronger pieces).
    std::uint64_t EndCells(const PackedState& state) const;
    // The end cells that some weighting rules out for `state` (health 1 pieces only).
    std::uint64_t RuledOutEndCells(const PackedState& state) const;

    const std::vector<Weighting>& Weightings() const { return mWeightings; }
    // The memory the weightings and their sum tables hold.
    std::size_t Bytes() const {
        std::size_t bytes = mWeightings.capacity() * sizeof(Weighting) + mSums.capacity() * sizeof(Sums);
        for (const Sums& sums : mSums) bytes += sums.Above.capacity() * sizeof(sums.Above[0]);
        return bytes;
    }

private:
    // A signed program (weights may be negative) for all of `endCells` at once; its weighting
    // is kept when it proves the start.
    void AddSigned(const BoardGeometry& geometry, const PackedState& start, std::uint64_t endCells,
                   const std::function<bool()>& stopped);
    // Works out the end values and sum tables of a weighting and keeps it.
    void Keep(Weighting weighting);

    struct Sums {
        std::array<std::array<std::int64_t, 256>, 8> ByByte{};
        std::vector<std::pair<std::int64_t, std::uint64_t>> Above; // weight, cells at least that heavy, descending
    };
    std::int64_t Sum(const Sums& sums, std::uint64_t occupied) const;

    const BoardGeometry& mGeometry;
    const PositionClass& mClass;
    std::uint64_t mEnds;
    std::array<std::uint64_t, 16> mEndsBySignature{}; // free cells by their position class
    std::vector<Weighting> mWeightings;
    std::vector<Sums> mSums;
};

} // namespace quorbel::solver
