// Finding, checking and applying the pagoda weightings of a board.
// SPDX-License-Identifier: MIT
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
// The test multiplies this by the denominator, so it limits the error of the unscaled weight: |x *
// d - w| < 1e-6 * d says the same as |x - w / d| < 1e-6. At d = 5040 the scaled value may miss a
// whole number by about 0.005.
constexpr double kWholeTolerance = 1e-6;

// True when no jump raises the weighted sum: checked exactly on the whole-number weights.
bool NeverRises(const BoardGeometry& geometry, const std::array<std::int64_t, BoardGeometry::kMaxFreeCells>& w) {
    // This is the exact gate behind the rounding in WholeNumbers: a weighting that rounding has
    // bent is refused here. A jump from weight 1 over weight 2 may land on weight 3, but landing
    // on weight 4 returns false.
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

// Multiplies by the smallest denominator that makes every entry whole. One positive factor for all
// weights leaves the jump inequalities intact: {1/2, 1/3, 1} fails for 1 to 5 and gives {3, 2, 6}
// at 6. Entries past x.size() stay 0, and x must not be longer than kMaxFreeCells.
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

// Largest negative weight of a signed program, against an end value of at most 1.
constexpr double kMostNegative = 1;
// Least value of a signed program's optimum that counts as a proof before exact checking.
constexpr double kProofValue = 1e-6;

// The positions after each legal first jump of `start` (the start alone when it has fewer than
// three pieces: a win may then take a single jump). Only for one-health pieces.
std::vector<std::uint64_t> AfterFirstJump(const BoardGeometry& geometry, const PackedState& start) {
    if (start.Pieces() < 3) return {start.Occupied};
    std::vector<std::uint64_t> after;
    const std::uint64_t empty = geometry.FreeMask() & ~start.Occupied;
    for (std::uint64_t pieces = start.Occupied; pieces != 0; pieces &= pieces - 1) {
        const int from = std::countr_zero(pieces);
        for (int d = 0; d < BoardGeometry::kDirections; ++d) {
            const JumpLink& link = geometry.Link(from, d);
            if (!link.Exists() || (link.LandBit & empty) == 0) continue;
            if (link.OverBit != 0 && (link.OverBit & start.Occupied) == 0) continue;
            // Pieces on cells 0, 1 and 3 with a jump from 0 over 1 onto 2: 0b1011 becomes 0b1110
            // after both flips, then 0b1100 once the piece jumped over is cleared. Over an
            // obstacle OverBit is 0 and nothing is cleared.
            after.push_back((start.Occupied ^ (1ull << from) ^ link.LandBit) & ~link.OverBit);
        }
    }
    // Three or more pieces without a legal jump give an empty list; StartBound then returns the
    // lowest 64-bit value, so StartProof accepts the first weighting it tries.
    return after;
}

bool AllHealthOne(const PackedState& state) {
    for (const std::uint64_t plane : state.Health) {
        if (plane != 0) return false;
    }
    return true;
}

} // namespace

// Solves up to two programs per end cell, collects the distinct weightings, and lets Keep finish
// them at the end. The geometry and position class are held by reference and must outlive this
// object.
PagodaBound::PagodaBound(const BoardGeometry& geometry, const PositionClass& positionClass, const PackedState& start,
                         std::uint64_t ends, const std::function<bool()>& stopped)
    : mGeometry(geometry), mClass(positionClass), mEnds(ends & geometry.FreeMask()) {
    const int n = geometry.FreeCells();
    // Has to be filled before EndCells(start) is called below, which reads it to narrow the end
    // cells.
    for (int f = 0; f < n; ++f) mEndsBySignature[positionClass.Signature(1ull << f)] |= 1ull << f;
    // The rows shared by every end cell: one per jump line and direction.
    LinearProgram shared(n);
    for (int a = 0; a < n; ++a) {
        for (int d = 0; d < BoardGeometry::kDirections; ++d) {
            const JumpLink& link = geometry.Link(a, d);
            if (!link.Exists()) continue;
            // The row says w(land) - w(a) - w(over) <= 0, the inequality NeverRises checks again
            // on whole numbers.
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
        if (stopped && stopped()) return;
        LinearProgram program = shared;
        // The jump rows have a right side of 0, so any solution could be scaled up without limit;
        // fixing the end weight at 1 or less sets the scale.
        std::vector<double> cap(n, 0.0);
        cap[end] = 1;
        program.AddRow(std::move(cap), 1);
        for (int f = 0; f < n; ++f) program.SetObjective(f, objective[f]);
        const auto solution = program.Maximise(stopped);
        if (!solution) return;
        const auto weights = WholeNumbers(solution->X);
        // Weights that are all 0 satisfy every row yet prove nothing, hence the demand for a
        // positive end weight.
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
    // In this objective a unit of weight on another cell costs only 1/n, whatever the start holds.
    // These programs run after the start's own, so a stop part-way gives them up first.
    for (std::uint64_t rest = endCells; rest != 0; rest &= rest - 1) {
        const int end = std::countr_zero(rest);
        std::vector<double> objective(n, -1.0 / n);
        objective[end] = 1;
        add(end, objective);
    }

    // Keep appends to mWeightings, so the unfinished entries are moved out first. Looping over the
    // member itself would invalidate the iteration and store weightings twice.
    std::vector<Weighting> found;
    found.swap(mWeightings);
    for (const Weighting& weighting : found) Keep(weighting);
}

bool PagodaBound::Strengthen(const PackedState& start, const std::function<bool()>& stopped) {
    if (RulesOutStart(start)) return true;
    AddSigned(mGeometry, start, EndCells(start), stopped);
    return RulesOutStart(start);
}

void PagodaBound::AddSigned(const BoardGeometry& geometry, const PackedState& start, std::uint64_t endCells,
                            const std::function<bool()>& stopped) {
    if (!AllHealthOne(start) || endCells == 0 || (stopped && stopped())) return;
    const int n = geometry.FreeCells();
    // Weights w = p - q with 0 <= q <= kMostNegative, an end value t of at most 1 below every
    // w(from) + w(over) of a jump onto an end cell, and a bound s on every position after a
    // first jump; the program maximises t - s, positive for a proof.
    const std::vector<std::uint64_t> after = AfterFirstJump(geometry, start);
    // With n = 33, p takes 0..32, q 33..65, and t+, t-, s+, s- take 66..69, 70 variables in all.
    // Splitting t and s in two lets them be negative, as p - q does for the weights.
    const int vars = 2 * n + 4; // p, q, t+, t-, s+, s-
    const int tPlus = 2 * n, tMinus = 2 * n + 1, sPlus = 2 * n + 2, sMinus = 2 * n + 3;
    LinearProgram program(vars);
    auto add = [&](std::vector<double>& row, int cell, double c) {
        row[cell] += c;
        row[n + cell] -= c;
    };
    for (int a = 0; a < n; ++a) {
        for (int d = 0; d < BoardGeometry::kDirections; ++d) {
            const JumpLink& link = geometry.Link(a, d);
            if (!link.Exists()) continue;
            std::vector<double> row(vars, 0.0);
            add(row, link.Land, 1);
            add(row, a, -1);
            if (link.OverBit != 0) add(row, link.Over, -1);
            program.AddRow(std::move(row), 0);
            // The winning jump goes over a piece, so only such jumps onto an end cell limit t.
            if (link.OverBit == 0 || ((endCells >> link.Land) & 1) == 0) continue;
            std::vector<double> end(vars, 0.0);
            end[tPlus] = 1;
            end[tMinus] = -1;
            add(end, a, -1);
            add(end, link.Over, -1);
            program.AddRow(std::move(end), 0);
        }
    }
    // Without a floor on the weights, ever more negative ones could push s down endlessly and t -
    // s would have no maximum.
    for (int f = 0; f < n; ++f) {
        std::vector<double> row(vars, 0.0);
        row[n + f] = 1;
        program.AddRow(std::move(row), kMostNegative);
    }
    std::vector<double> cap(vars, 0.0);
    cap[tPlus] = 1;
    cap[tMinus] = -1;
    program.AddRow(std::move(cap), 1);
    // Each row keeps s at or above one position's sum; maximising t - s presses s down onto the
    // heaviest, the figure StartBound later works out exactly.
    for (const std::uint64_t position : after) {
        std::vector<double> row(vars, 0.0);
        for (std::uint64_t pieces = position; pieces != 0; pieces &= pieces - 1) add(row, std::countr_zero(pieces), 1);
        row[sPlus] = -1;
        row[sMinus] = 1;
        program.AddRow(std::move(row), 0);
    }
    program.SetObjective(tPlus, 1);
    program.SetObjective(tMinus, -1);
    program.SetObjective(sPlus, -1);
    program.SetObjective(sMinus, 1);
    const auto solution = program.Maximise(stopped);
    if (!solution || solution->Value < kProofValue) return;
    std::vector<double> x(n);
    for (int f = 0; f < n; ++f) x[f] = solution->X[f] - solution->X[n + f];
    const auto weights = WholeNumbers(x);
    if (!weights || !NeverRises(geometry, *weights)) return;
    const bool known = std::any_of(mWeightings.begin(), mWeightings.end(),
                                   [&](const Weighting& w) { return w.Weight == *weights; });
    // EndCell is merely the lowest of the cells covered, and Keep fills in the end values left
    // empty here.
    if (!known) Keep({std::countr_zero(endCells), *weights, {}});
}

void PagodaBound::Keep(Weighting weighting) {
    const int n = mGeometry.FreeCells();
    // Starting from the maximum lets std::min collect the least pair: pairs weighing 5 and 3 leave
    // 3. Cells no jump over a piece reaches stay at kNoEnd.
    weighting.EndValue.fill(kNoEnd);
    for (int a = 0; a < n; ++a) {
        for (int d = 0; d < BoardGeometry::kDirections; ++d) {
            const JumpLink& link = mGeometry.Link(a, d);
            if (!link.Exists() || link.OverBit == 0) continue;
            std::int64_t& value = weighting.EndValue[link.Land];
            value = std::min(value, weighting.Weight[a] + weighting.Weight[link.Over]);
        }
    }
    {
        Sums sums;
        // Tabulates the sum of every pattern of eight cells, so Sum needs at most eight lookups.
        // Pattern 5 of byte 1 holds Weight[8] + Weight[10].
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
        for (int f = 0; f < n; ++f) cells.emplace_back(weighting.EndValue[f], f);
        std::sort(cells.begin(), cells.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
        // The mask grows as the values fall, and equal values share one entry. End values 3, 5, 3
        // for cells 0, 1, 2 give (5, 0b010), (3, 0b111). Cells with kNoEnd come first.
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
    mWeightings.push_back(weighting);
}

std::int64_t PagodaBound::Sum(const Sums& sums, std::uint64_t occupied) const {
    std::int64_t total = 0;
    for (int b = 0; b < 8 && occupied != 0; ++b, occupied >>= 8) total += sums.ByByte[b][occupied & 0xFF];
    return total;
}

// Jumps between one-health pieces preserve the signature, so the last piece must stand on a cell
// whose own signature equals the state's.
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
            // The sum never rises, so an end value above it is out of reach. Equality proves
            // nothing: a total of 4 rules out value 5 but not 4. Descending order allows the
            // break.
            if (weight <= total) break;
            ruledOut |= heavier;
        }
    }
    return ruledOut;
}

std::int64_t PagodaBound::StartBound(const Weighting& weighting, const PackedState& start) const {
    std::int64_t bound = std::numeric_limits<std::int64_t>::min();
    for (const std::uint64_t position : AfterFirstJump(mGeometry, start)) {
        std::int64_t total = 0;
        for (std::uint64_t pieces = position; pieces != 0; pieces &= pieces - 1)
            total += weighting.Weight[std::countr_zero(pieces)];
        bound = std::max(bound, total);
    }
    return bound;
}

const PagodaBound::Weighting* PagodaBound::StartProof(const PackedState& start, int end) const {
    if (!AllHealthOne(start)) return nullptr;
    for (const Weighting& weighting : mWeightings) {
        // Where no jump over a piece lands on `end`, any weighting serves as proof, but at least
        // one must exist.
        if (weighting.EndValue[end] == kNoEnd || StartBound(weighting, start) < weighting.EndValue[end]) return &weighting;
    }
    return nullptr;
}

bool PagodaBound::RulesOutStart(const PackedState& start) const {
    if (!AllHealthOne(start)) return false;
    // With no end cell left the loop is skipped and the start counts as ruled out.
    for (std::uint64_t ends = EndCells(start); ends != 0; ends &= ends - 1) {
        if (StartProof(start, std::countr_zero(ends)) == nullptr) return false;
    }
    return true;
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
        // Different weightings may cover different cells: with ends 2 and 5, one can exclude 2 and
        // the next 5, and the union settles it.
        if ((ends & ~ruledOut) == 0) return true;
    }
    return false;
}

} // namespace quorbel::solver
