// Level-by-level search that keeps only the best-scored positions.
// SPDX-License-Identifier: MIT
#include "solver/BeamSearch.h"

#include <algorithm>
#include <limits>

namespace quorbel::solver {

namespace {

// Searches for a win one jump at a time, carrying a bounded set of positions from level to level.
// Each level expands the beam into candidates, sorts them by score, lower first, and moves the
// best distinct ones into the next beam. Kept positions also leave a record in steps, which is
// never trimmed during a run, so a win can be traced back to the start. All four working lists
// draw on the one MemoryBudget, and running out ends the search with Full.
constexpr std::uint32_t kNoStep = std::numeric_limits<std::uint32_t>::max();

// How a kept position was reached: the step before it and the jump made.
struct Step {
    // An index into steps, not a pointer, so it stays valid when that list grows and moves.
    std::uint32_t Parent = kNoStep;
    std::uint16_t Jump = 0;
};

struct Node {
    PackedState State;
    std::uint32_t Step = kNoStep;
};

struct Candidate {
    std::int64_t Score = 0;
    PackedState Key; // the symmetry representative
    PackedState State;
    std::uint32_t Parent = kNoStep;
    std::uint16_t Jump = 0;
};

bool KeyLess(const PackedState& a, const PackedState& b) {
    if (a.Occupied != b.Occupied) return a.Occupied < b.Occupied;
    return a.Health < b.Health;
}

} // namespace

BeamSearch::Outcome BeamSearch::Run(const PackedState& start, int width, MemoryBudget& budget,
                                    std::vector<std::uint16_t>& path, SolverStats& stats, SearchStop& stop,
                                    const PagodaBound* pagoda, int endCell) const {
    BudgetedVector<Step> steps(budget);
    BudgetedVector<Node> beam(budget);
    BudgetedVector<Node> next(budget);
    BudgetedVector<Candidate> candidates(budget);
    if (!beam.Push(Node{start, kNoStep})) return Outcome::Full;

    // The winning jump is passed in because it has no step of its own. With kept jumps 5 then 9
    // and a last jump 3, the walk collects 3, 9, 5 and the path becomes 5, 9, 3.
    auto trace = [&](std::uint32_t step, std::uint16_t last) {
        std::vector<std::uint16_t> reversed{last};
        for (; step != kNoStep; step = steps.Items()[step].Parent) reversed.push_back(steps.Items()[step].Jump);
        path.assign(reversed.rbegin(), reversed.rend());
    };

    std::uint16_t jumps[MoveGenerator::kMaxJumps];
    const PositionScore& score = mScore;
    // Jumps over obstacles keep the health to remove, so a beam could wander; the score ranks
    // progress first, and this many levels are far more than any win on a board needs.
    const int levels = 4 * (start.TotalHealth(PackedState::kMaxPlanes) + 64);
    // A total health of 36 gives at most 4 * (36 + 64) = 400 levels; an empty beam ends the loop
    // sooner.
    for (int level = 0; level < levels && !beam.Items().empty(); ++level) {
        candidates.Items().clear();
        for (const Node& node : beam.Items()) {
            if (stop.Poll(SolverStage::Beam, stats)) return Outcome::Stopped;
            ++stats.BeamNodes;
            const int count = mMoves.Generate(node.State, jumps);
            for (int i = 0; i < count; ++i) {
                Candidate candidate;
                candidate.State = node.State;
                const bool removed = mMoves.Apply(candidate.State, jumps[i]);
                if (removed && candidate.State.Pieces() == 1) {
                    // A negative endCell accepts any cell. For endCell 5, Occupied must equal 1 <<
                    // 5 = 32; a last piece elsewhere is dropped, not kept for further jumps.
                    if (endCell >= 0 && candidate.State.Occupied != 1ull << endCell) continue;
                    trace(node.Step, jumps[i]);
                    return Outcome::Found;
                }
                if (pagoda != nullptr && pagoda->RulesOut(candidate.State)) continue;
                candidate.Key = mSymmetry.Canonical(candidate.State);
                candidate.Score = score.Of(candidate.State);
                candidate.Parent = node.Step;
                candidate.Jump = jumps[i];
                if (!candidates.Push(candidate)) return Outcome::Full;
            }
        }
        std::vector<Candidate>& all = candidates.Items();
        std::sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
            if (a.Score != b.Score) return a.Score < b.Score;
            return KeyLess(a.Key, b.Key);
        });
        next.Items().clear();
        const std::size_t keep = std::min<std::size_t>(all.size(), static_cast<std::size_t>(width));
        // The loop below appends straight to the lists without asking the budget, so room for the
        // most it can add is claimed here.
        if (!next.Reserve(keep) || !steps.Reserve(steps.Items().size() + keep)) return Outcome::Full;
        // The limit counts kept positions, not candidates read: with width 2 and sorted keys A, A,
        // B, the second A is skipped and B still gets in.
        for (std::size_t i = 0; i < all.size() && next.Items().size() < keep; ++i) {
            // Members of one symmetry class score alike, so they lie side by side.
            if (i > 0 && all[i].Key == all[i - 1].Key) continue;
            const auto step = static_cast<std::uint32_t>(steps.Items().size());
            steps.Items().push_back(Step{all[i].Parent, all[i].Jump});
            next.Items().push_back(Node{all[i].State, step});
        }
        std::swap(beam.Items(), next.Items());
    }
    return Outcome::NotFound;
}

} // namespace quorbel::solver
