// Solvability proof and fewest-jumps search over packed states.
#include "tools/solver/Solver.h"

#include <algorithm>
#include <array>

namespace quorbel::solver {

Solver::Solver(const SolverBoard& board, SolverOptions options)
    : mOptions(options),
      mGeometry(board),
      mMoves(mGeometry),
      mSymmetry(mGeometry, options.UseSymmetry),
      mClass(mGeometry) {}

int Solver::LowerBound(const PackedState& state, int planes) {
    if (state.Pieces() < 2) return 0;
    return state.TotalHealth(planes) - state.MaxHealth(planes);
}

SolverJump Solver::ToJump(std::uint16_t code) const {
    const int from = code / BoardGeometry::kDirections;
    const JumpLink& link = mGeometry.Link(from, code % BoardGeometry::kDirections);
    return SolverJump{mGeometry.BoardIndex(from), link.OverCell, mGeometry.BoardIndex(link.Land)};
}

std::vector<SolverJump> Solver::LegalJumps(const PackedState& state) const {
    std::array<std::uint16_t, MoveGenerator::kMaxJumps> codes{};
    const int count = mMoves.Generate(state, codes.data());
    std::vector<SolverJump> jumps;
    for (int i = 0; i < count; ++i) jumps.push_back(ToJump(codes[i]));
    return jumps;
}

bool Solver::RuledOut(const PackedState& state) const {
    // With one-health pieces only the class never changes, so the start check suffices.
    return mOptions.UsePositionClass && mGeometry.Planes() > 0 &&
           mClass.RulesOut(state, mGeometry.Planes());
}

namespace {

// Nodes the bounded searches may spend before the solvability proof runs. Most boards end
// well within it; on the others it costs a small share of the proof and of the search after it.
constexpr std::uint64_t kQuickNodes = 1u << 22;
// Limits past the lower bound tried before the proof. The fewest jumps are seldom further;
// on boards that cannot be won, the limits would otherwise grow until the allowance ran out.
constexpr int kQuickSlack = 2;
// Bounds of states searched with smaller budgets cost less to find again than to store and
// look up: they are the bulk of the states, and would push costlier bounds out of the table.
constexpr int kLeastStoredBudget = 5;

}  // namespace

SolveResult Solver::Solve() {
    SolveResult result;
    const PackedState& start = mGeometry.StartState();
    const int planes = mGeometry.Planes();
    result.Stats.Symmetries = mSymmetry.Count();
    result.Stats.LowerBound = LowerBound(start, planes);

    if (start.Pieces() < 2) return result;
    if (mOptions.UsePositionClass && mClass.RulesOut(start, planes)) {
        result.Stats.ClassProof = true;
        return result;
    }

    const std::size_t boundBytes = std::min(mOptions.MaxBoundTableBytes, mOptions.MaxTableBytes / 2);
    BoundTable bounds(planes, mOptions.FewestJumps ? boundBytes : 0);
    TranspositionTable table(planes, mOptions.MaxTableBytes - (mOptions.FewestJumps ? boundBytes : 0));
    auto finish = [&]() {
        result.Stats.TableEntries = table.Size() + (mOptions.FewestJumps ? bounds.Size() : 0);
        result.Stats.TableBytes = table.Bytes() + (mOptions.FewestJumps ? bounds.Bytes() : 0);
        return result;
    };
    const int bound = std::max(result.Stats.LowerBound, 1);
    int limit = bound;
    std::vector<std::uint16_t> path;

    if (mOptions.FewestJumps) {
        // Every limit that fails is a proof, so the first limit that succeeds is the fewest
        // jumps. A bounded table that had to forget bounds stops this early try: the proof
        // below then decides whether the board is too large.
        Deepening quick{bounds, nullptr, kQuickNodes, true, {}};
        while (true) {
            int needed = 0;
            const Search search = SearchWithin(start, limit, quick, path, result.Stats, needed);
            if (search == Search::Stopped) {
                path.clear();
                break;
            }
            if (search == Search::Found) {
                result.Outcome = SolveOutcome::Solvable;
                result.Optimal = true;
                result.Stats.FirstSolution = static_cast<int>(path.size());
                for (const std::uint16_t code : path) result.Jumps.push_back(ToJump(code));
                return finish();
            }
            if (needed >= BoundTable::kUnreachable) return finish();
            limit = std::max(limit + 1, needed);
            if (limit > bound + kQuickSlack) break;
        }
    }

    const Proof proof = ProveWin(table, path, result.Stats);
    if (proof == Proof::Full) {
        result.Outcome = SolveOutcome::TooLarge;
        result.Message = "search table full after " + std::to_string(table.Size()) +
                         " positions (" + std::to_string(table.Bytes() >> 20) + " MiB of at most " +
                         std::to_string(mOptions.MaxTableBytes >> 20) +
                         " MiB): the board is too large to decide";
    } else if (proof == Proof::Won) {
        result.Outcome = SolveOutcome::Solvable;
        result.Stats.FirstSolution = static_cast<int>(path.size());
        if (mOptions.FewestJumps) {
            // Carries on from the first limit not yet proven too small; when no limit below the
            // first win succeeds, that win already was the fewest.
            result.Optimal = true;
            Deepening rest{bounds, &table, ~std::uint64_t{0}, true, {}};
            while (limit < static_cast<int>(path.size())) {
                std::vector<std::uint16_t> shorter;
                int needed = 0;
                const Search search = SearchWithin(start, limit, rest, shorter, result.Stats, needed);
                if (search == Search::Found) {
                    path = std::move(shorter);
                    break;
                }
                if (search == Search::Stopped) {
                    // A full bound table forgets as fast as it learns and the search would
                    // repeat itself; keep the win found and say it may not be the shortest.
                    result.Optimal = false;
                    result.Message = "search table full after " + std::to_string(table.Size() + bounds.Size()) +
                                     " positions while looking for fewer jumps; no win in " +
                                     std::to_string(limit - 1) + " jumps or fewer exists";
                    break;
                }
                limit = std::max(limit + 1, needed);
            }
        } else {
            result.Optimal = static_cast<int>(path.size()) == bound;
        }
        for (const std::uint16_t code : path) result.Jumps.push_back(ToJump(code));
    }
    return finish();
}

void Solver::OrderForShortWins(const PackedState& state, std::uint16_t* jumps, int count) const {
    // A win is as short as the lower bound only if the strongest piece survives unharmed and
    // nothing jumps over an obstacle. Trying such jumps first makes the first win found often
    // the shortest one, which spares the search for fewer jumps.
    const int planes = mGeometry.Planes();
    const int strongest = state.MaxHealth(planes);
    auto rank = [&](std::uint16_t jump) {
        const JumpLink& link = mGeometry.Link(jump / BoardGeometry::kDirections, jump % BoardGeometry::kDirections);
        if (link.OverBit == 0) return 2;
        return planes > 0 && state.HealthAt(link.Over, planes) == strongest ? 1 : 0;
    };
    std::stable_sort(jumps, jumps + count,
                     [&](std::uint16_t a, std::uint16_t b) { return rank(a) < rank(b); });
}

Solver::Proof Solver::ProveWin(TranspositionTable& table, std::vector<std::uint16_t>& path,
                               SolverStats& stats) const {
    struct Frame {
        PackedState State;
        PackedState Key;  // the symmetry representative stored in the table
        std::uint32_t Index = 0;
        std::uint32_t Low = 0;
        std::size_t MoveBegin = 0;
        int MoveCount = 0;
        int Next = 0;
        std::uint16_t Chosen = 0;  // the jump to the next frame
    };
    std::vector<Frame> frames;
    std::vector<std::uint16_t> moves;
    std::vector<PackedState> group;  // states whose group of mutually reachable states is open
    std::uint32_t counter = 0;

    auto enter = [&](const PackedState& state, const PackedState& key, TranspositionTable::Entry entry) {
        entry.SetIndex(counter);
        entry.SetOnStack(true);
        group.push_back(key);
        Frame frame{state, key, counter, counter, moves.size(), 0, 0, 0};
        ++counter;
        moves.resize(frame.MoveBegin + MoveGenerator::kMaxJumps);
        frame.MoveCount = mMoves.Generate(state, moves.data() + frame.MoveBegin);
        moves.resize(frame.MoveBegin + frame.MoveCount);
        OrderForShortWins(state, moves.data() + frame.MoveBegin, frame.MoveCount);
        frames.push_back(frame);
        ++stats.ProofNodes;
    };

    {
        const PackedState key = mSymmetry.Canonical(mGeometry.StartState());
        bool inserted = false;
        const TranspositionTable::Entry entry = table.Insert(key, inserted);
        if (!entry) return Proof::Full;
        enter(mGeometry.StartState(), key, entry);
    }

    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.Next < frame.MoveCount) {
            const std::uint16_t jump = moves[frame.MoveBegin + frame.Next++];
            PackedState child = frame.State;
            const bool removed = mMoves.Apply(child, jump);
            if (removed && child.Pieces() == 1) {
                frame.Chosen = jump;
                for (const Frame& f : frames) path.push_back(f.Chosen);
                return Proof::Won;
            }
            if (RuledOut(child)) continue;
            const PackedState key = mSymmetry.Canonical(child);
            bool inserted = false;
            const TranspositionTable::Entry entry = table.Insert(key, inserted);
            if (!entry) return Proof::Full;
            if (!inserted) {
                // Either proven unwinnable, or in the open group: then it joins this frame's.
                if (entry.OnStack()) frame.Low = std::min(frame.Low, entry.Index());
                continue;
            }
            frame.Chosen = jump;
            enter(child, key, entry);  // invalidates `frame`
            continue;
        }

        const std::uint32_t low = frame.Low;
        if (low == frame.Index) {
            // This frame heads a finished group: nothing in it or below it reaches a win.
            const PackedState head = frame.Key;
            while (true) {
                const PackedState member = group.back();
                group.pop_back();
                TranspositionTable::Entry entry = table.Find(member);
                entry.SetOnStack(false);
                entry.SetLowerBound(TranspositionTable::kUnreachable);
                if (member == head) break;
            }
        }
        moves.resize(frame.MoveBegin);
        frames.pop_back();
        if (!frames.empty()) frames.back().Low = std::min(frames.back().Low, low);
    }
    return Proof::Lost;
}

Solver::Search Solver::SearchWithin(const PackedState& state, int budget, Deepening& run,
                                    std::vector<std::uint16_t>& path, SolverStats& stats, int& needed) const {
    if (stats.OptimiseNodes >= run.StopAfterNodes) return Search::Stopped;
    ++stats.OptimiseNodes;
    const int planes = mGeometry.Planes();
    std::array<std::uint16_t, MoveGenerator::kMaxJumps> jumps;
    const int count = mMoves.Generate(state, jumps.data());

    // Only a jump over the last other piece, when it has one health left, wins at once.
    if (state.Pieces() == 2) {
        for (int i = 0; i < count; ++i) {
            PackedState child = state;
            if (mMoves.Apply(child, jumps[i])) {
                path.push_back(jumps[i]);
                needed = 1;
                return Search::Found;
            }
        }
    }
    // The jumps' results first, starting the table loads of those worth a look, so that the
    // loads overlap instead of each waiting for memory in turn.
    const std::size_t base = run.Children.size();
    run.Children.resize(base + static_cast<std::size_t>(count));
    PackedState* children = run.Children.data() + base;
    std::array<std::int32_t, MoveGenerator::kMaxJumps> childNeeds;
    for (int i = 0; i < count; ++i) {
        PackedState& child = children[i];
        child = state;
        mMoves.Apply(child, jumps[i]);
        if (RuledOut(child)) {
            childNeeds[i] = BoundTable::kUnreachable;
            continue;
        }
        childNeeds[i] = LowerBound(child, planes);
        // With no jump over a piece left, one over an obstacle must come first.
        if (childNeeds[i] == budget - 1 && !mMoves.CanJumpOverPiece(child)) ++childNeeds[i];
        if (childNeeds[i] <= budget - 1 && budget - 1 >= kLeastStoredBudget) {
            child = mSymmetry.Canonical(child);
            run.Bounds.Prefetch(child);
        }
    }
    int least = BoundTable::kUnreachable;
    // Jumps over pieces first: they bring the win nearer, jumps over obstacles do not.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            if (mMoves.OverPiece(jumps[i]) != (pass == 0)) continue;
            int needs = childNeeds[i];
            if (needs <= budget - 1 && budget - 1 >= kLeastStoredBudget) {
                const PackedState& key = children[i];
                needs = std::max(needs, run.Bounds.Get(key));
                if (needs <= budget - 1 && run.Proven != nullptr) {
                    const TranspositionTable::Entry entry = run.Proven->Find(key);
                    if (entry && entry.LowerBound() == TranspositionTable::kUnreachable) continue;
                }
            }
            if (needs <= budget - 1) {
                // children[i] holds the table's representative; the search goes on from the
                // state itself so that the path keeps this board's own jumps.
                PackedState child = state;
                mMoves.Apply(child, jumps[i]);
                path.push_back(jumps[i]);
                const Search search = SearchWithin(child, budget - 1, run, path, stats, needs);
                children = run.Children.data() + base;  // the recursion may have moved them
                if (search != Search::NotFound) {
                    run.Children.resize(base);
                    return search;
                }
                path.pop_back();
            }
            least = std::min(least, needs + 1);
        }
    }
    run.Children.resize(base);
    needed = least;
    if (budget < kLeastStoredBudget) return Search::NotFound;
    run.Bounds.Put(mSymmetry.Canonical(state), needed);
    if (run.StopWhenBoundsFull && run.Bounds.Full()) return Search::Stopped;
    return Search::NotFound;
}

}  // namespace quorbel::solver
