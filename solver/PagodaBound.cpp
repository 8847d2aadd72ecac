// Finding, checking and applying the pagoda weightings of a board.
#include "solver/PagodaBound.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "solver/LinearProgram.h"

namespace quorbel::solver {

namespace {

// Scales of the program's answer tried in turn: its vertices are fractions with small
// denominators, so one of these makes every weight a whole number.
constexpr int kMaxDenominator = 5040;
constexpr double kWholeTolerance = 1e-6;

// True when no jump raises the weighted sum: checked exactly on the whole-number weights.
bool NeverRises(const BoardGeometry& geometry, const std::array<std::int64_t, BoardGeometry::kMaxFreeCells>& w) {
    for (int a = 0; a < geometry.FreeCells(); ++a) {
        for (int d = 0; d < BoardGeometry::kDirections; ++d) {
            const JumpLink& link = geometry.Link(a, d);
            if (!link.Exists()) continue;
            const std::int64_t removed = w[a] + (link.OverBit != 0 ? w[link.Over] : 0);
            if (w[link.Land] > removed) return false;
        }
    }
    return true;
}

std::optional<std::array<std::int64_t, BoardGeometry::kMaxFreeCells>> WholeNumbers(const std::vector<double>& x) {
    for (int denominator = 1; denominator <= kMaxDenominator; ++denominator) {
        std::array<std::int64_t, BoardGeometry::kMaxFreeCells> w{};
        bool whole = true;
        for (std::size_t i = 0; i < x.size() && whole; ++i) {
            const double scaled = x[i] * denominator;
            w[i] = std::llround(scaled);
            whole = std::abs(scaled - static_cast<double>(w[i])) < kWholeTolerance * denominator;
        }
        if (whole) return w;
    }
    return std::nullopt;
}

bool AllHealthOne(const PackedState& state) {
    for (const std::uint64_t plane : state.Health) {
        if (plane != 0) return false;
    }
    return true;
}

} // namespace

PagodaBound::PagodaBound(const BoardGeometry& geometry, const PositionClass& positionClass, const PackedState& start,
                         std::uint64_t ends)
    : mClass(positionClass), mEnds(ends & geometry.FreeMask()) {
    const int n = geometry.FreeCells();
    for (int f = 0; f < n; ++f) mEndsBySignature[positionClass.Signature(1ull << f)] |= 1ull << f;
    // The rows shared by every end cell: one per jump line and direction.
    LinearProgram shared(n);
    for (int a = 0; a < n; ++a) {
        for (int d = 0; d < BoardGeometry::kDirections; ++d) {
            const JumpLink& link = geometry.Link(a, d);
            if (!link.Exists()) continue;
            std::vector<double> row(n, 0.0);
            row[link.Land] += 1;
            row[a] -= 1;
            if (link.OverBit != 0) row[link.Over] -= 1;
            shared.AddRow(std::move(row), 0);
        }
    }
    // Two programs per end cell: the weighting that rules the start out best, and the lightest
    // weighting that gives the end cell weight 1, which rules out states with few pieces near it.
    auto add = [&](int end, const std::vector<double>& objective) {
        LinearProgram program = shared;
        std::vector<double> cap(n, 0.0);
        cap[end] = 1;
        program.AddRow(std::move(cap), 1);
        for (int f = 0; f < n; ++f) program.SetObjective(f, objective[f]);
        const auto solution = program.Maximise();
        if (!solution) return;
        const auto weights = WholeNumbers(solution->X);
        if (!weights || (*weights)[end] <= 0 || !NeverRises(geometry, *weights)) return;
        const bool known = std::any_of(mWeightings.begin(), mWeightings.end(),
                                       [&](const Weighting& w) { return w.Weight == *weights; });
        if (!known) mWeightings.push_back({end, *weights});
    };
    const std::uint64_t endCells = EndCells(start);
    for (std::uint64_t rest = endCells; rest != 0; rest &= rest - 1) {
        const int end = std::countr_zero(rest);
        std::vector<double> objective(n, 0.0);
        for (std::uint64_t pieces = start.Occupied; pieces != 0; pieces &= pieces - 1)
            objective[std::countr_zero(pieces)] = -1;
        objective[end] = 1;
        add(end, objective);
    }
    for (std::uint64_t rest = endCells; rest != 0; rest &= rest - 1) {
        const int end = std::countr_zero(rest);
        std::vector<double> objective(n, -1.0 / n);
        objective[end] = 1;
        add(end, objective);
    }

    for (const Weighting& weighting : mWeightings) {
        Sums sums;
        for (int b = 0; b < 8; ++b) {
            for (int pattern = 0; pattern < 256; ++pattern) {
                std::int64_t total = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int cell = b * 8 + bit;
                    if (((pattern >> bit) & 1) != 0 && cell < n) total += weighting.Weight[cell];
                }
                sums.ByByte[b][pattern] = total;
            }
        }
        std::vector<std::pair<std::int64_t, int>> cells;
        for (int f = 0; f < n; ++f) cells.emplace_back(weighting.Weight[f], f);
        std::sort(cells.begin(), cells.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
        std::uint64_t heavier = 0;
        for (const auto& [weight, cell] : cells) {
            heavier |= 1ull << cell;
            if (!sums.Above.empty() && sums.Above.back().first == weight) {
                sums.Above.back().second = heavier;
            } else {
                sums.Above.emplace_back(weight, heavier);
            }
        }
        mSums.push_back(std::move(sums));
    }
}

std::int64_t PagodaBound::Sum(const Sums& sums, std::uint64_t occupied) const {
    std::int64_t total = 0;
    for (int b = 0; b < 8 && occupied != 0; ++b, occupied >>= 8) total += sums.ByByte[b][occupied & 0xFF];
    return total;
}

std::uint64_t PagodaBound::EndCells(const PackedState& state) const {
    if (!mClass.Applies() || !AllHealthOne(state)) return mEnds;
    return mEnds & mEndsBySignature[mClass.Signature(state.Occupied)];
}

std::uint64_t PagodaBound::RuledOutEndCells(const PackedState& state) const {
    if (!AllHealthOne(state)) return 0;
    std::uint64_t ruledOut = 0;
    for (const Sums& sums : mSums) {
        const std::int64_t total = Sum(sums, state.Occupied);
        for (const auto& [weight, heavier] : sums.Above) {
            if (weight <= total) break;
            ruledOut |= heavier;
        }
    }
    return ruledOut;
}

bool PagodaBound::RulesOut(const PackedState& state) const {
    if (mSums.empty() || !AllHealthOne(state)) return false;
    const std::uint64_t ends = EndCells(state);
    std::uint64_t ruledOut = 0;
    for (const Sums& sums : mSums) {
        const std::int64_t total = Sum(sums, state.Occupied);
        for (const auto& [weight, heavier] : sums.Above) {
            if (weight <= total) break;
            ruledOut = heavier | ruledOut;
        }
        if ((ends & ~ruledOut) == 0) return true;
    }
    return false;
}

} // namespace quorbel::solver
