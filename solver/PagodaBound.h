// Pagoda weightings of a board, found by linear programs, that rule out single-piece endings.
#pragma once

#include <array>
#include <cstdint>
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
    };

    // `ends` narrows the cells the last piece may end on (a search for a win on one cell).
    PagodaBound(const BoardGeometry& geometry, const PositionClass& positionClass, const PackedState& start,
                std::uint64_t ends = ~std::uint64_t{0});

    // True when the weightings prove that `state` can never be won.
    bool RulesOut(const PackedState& state) const;

    // Free cells the last piece could end on, from `state` on (all free cells where the
    // position class does not apply or the state has stronger pieces).
    std::uint64_t EndCells(const PackedState& state) const;
    // The end cells that some weighting rules out for `state` (health 1 pieces only).
    std::uint64_t RuledOutEndCells(const PackedState& state) const;

    const std::vector<Weighting>& Weightings() const { return mWeightings; }

private:
    struct Sums {
        std::array<std::array<std::int64_t, 256>, 8> ByByte{};
        std::vector<std::pair<std::int64_t, std::uint64_t>> Above; // weight, cells at least that heavy, descending
    };
    std::int64_t Sum(const Sums& sums, std::uint64_t occupied) const;

    const PositionClass& mClass;
    std::uint64_t mEnds;
    std::array<std::uint64_t, 16> mEndsBySignature{}; // free cells by their position class
    std::vector<Weighting> mWeightings;
    std::vector<Sums> mSums;
};

} // namespace quorbel::solver
