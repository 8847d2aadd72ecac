// Solvability proof and fewest-jumps search over packed states.
// SPDX-License-Identifier: MIT
#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "solver/BeamSearch.h"
#include "solver/CanonicalBoard.h"
#include "solver/SolutionCheck.h"
#include "solver/WideSearch.h"

namespace quorbel::solver {

namespace {
// Once the table is full, the searches for fewer jumps may expand this many states more per
// slot of the table, with the table as a cache, before they give up.
constexpr std::uint64_t kCacheNodesPerSlot = 2;
// Memory a run holds apart from what it charges piece by piece (see SolveHere).
constexpr std::size_t kWorkingBytes = std::size_t{768} << 10;

// A board of more free cells than the packed search holds is searched by WideSearch; the packed
// parts are then built on a board of one piece and never searched.
const SolverBoard& PackedPart(const SolverBoard& board) {
    static const SolverBoard kOnePiece{1, 1, {SolverCell{0, 0, CellKind::Piece, 1}}};
    // A board of too many free cells is refused with the limit of the wide search.
    if (BoardGeometry::CheckBoard(board, WideSearch::kMaxFreeCells) <= BoardGeometry::kMaxFreeCells) return board;
    return kOnePiece;
}

} // namespace

Solver::Solver(const SolverBoard& board, SolverOptions options)
    : mOptions(options), mGeometry(PackedPart(board)), mMoves(mGeometry), mSymmetry(mGeometry, options.UseSymmetry),
      mClass(mGeometry), mScore(mGeometry), mBound(mGeometry) {
    if (WideSearch::Takes(board)) mWide.emplace(board, options);
}

namespace {

// Widths of the beam searches tried one after another before the exhaustive search.
constexpr int kBeamWidths[] = {256, 4096, 32768};

std::string MiB(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1 << 20));
    return text;
}

void Confirm(const SolverBoard& board, const SolveResult& result) {
    if (result.Outcome != SolveOutcome::Solvable) return;
    if (const auto problem = SolutionCheck::Problem(board, result.Jumps)) {
        throw std::logic_error("the win found does not replay: " + *problem);
    }
}

} // namespace

std::string Solver::MemoryText(const MemoryBudget& budget) const {
    std::string text = "used " + MiB(budget.Peak()) + " MiB of at most " + MiB(budget.Limit()) + " MiB";
    if (mOptions.MemoryInUse > 0) text += ", " + MiB(mOptions.MemoryInUse) + " MiB of it before the search";
    return text;
}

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
    if (mPagoda && mPagoda->RulesOut(state)) return true;
    return mOptions.UsePositionClass && mGeometry.Planes() > 0 && mClass.RulesOut(state, mGeometry.Planes());
}

void Solver::Stop(const SearchStop& stop, SolveResult& result) const {
    if (stop.Why() == SearchStop::Reason::Spent) {
        result.Outcome = SolveOutcome::TooLarge;
        result.Message = "work cap of " + std::to_string(mOptions.MaxPositions) +
                         " positions reached: the board is too large to decide";
    } else {
        result.Outcome = SolveOutcome::Cancelled;
        result.Message = "cancelled after " + std::to_string(result.Stats.Nodes()) + " positions";
    }
    result.Jumps.clear();
    result.Optimal = false;
}

SolveResult Solver::Solve() {
    if (mWide) {
        SolveResult result = mWide->Solve();
        Confirm(mWide->Board(), result);
        return result;
    }
    MemoryBudget budget(mOptions.MaxMemoryBytes, mOptions.MemoryInUse);
    if (mOptions.MemoryInUse >= mOptions.MaxMemoryBytes) {
        SolveResult result;
        result.Outcome = SolveOutcome::TooLarge;
        result.Message = "the process already holds " + MiB(mOptions.MemoryInUse) + " MiB of the cap of " +
                         MiB(mOptions.MaxMemoryBytes) + " MiB: no room to search";
        return result;
    }
    if (!mOptions.FastPath) {
        SolveResult result = SolveHere(budget);
        Confirm(mGeometry.Board(), result);
        return result;
    }
    // The same search over the standard orientation, its jumps taken back to this board.
    const CanonicalBoard canonical(mGeometry.Board());
    Solver inner(canonical.Board(), mOptions);
    SolveResult result = inner.SolveHere(budget);
    for (SolverJump& jump : result.Jumps) jump = canonical.ToOriginal(jump);
    for (PagodaCertificate& pagoda : result.Pagodas) {
        std::vector<std::int64_t> weights(mGeometry.Board().Cells.size(), 0);
        for (std::size_t cell = 0; cell < pagoda.Weights.size(); ++cell) {
            weights[canonical.OriginalIndex(static_cast<int>(cell))] = pagoda.Weights[cell];
        }
        pagoda.Weights = std::move(weights);
        pagoda.EndCell = canonical.OriginalIndex(pagoda.EndCell);
    }
    Confirm(mGeometry.Board(), result);
    return result;
}

SolveResult Solver::SolveHere(MemoryBudget& budget) {
    SolveResult result;
    const PackedState& start = mGeometry.StartState();
    const int planes = mGeometry.Planes();
    result.Stats.Symmetries = mSymmetry.Count();
    result.Stats.LowerBound = LowerBound(start, planes);
    std::size_t pagodaBytes = 0;
    std::size_t workingBytes = 0;
    auto finish = [&](const TranspositionTable* table) {
        if (table != nullptr) {
            result.Stats.TableEntries = table->Size();
            result.Stats.TableBytes = table->Bytes();
        }
        result.Stats.PeakBytes = budget.Peak();
        budget.Give(pagodaBytes + workingBytes);
        pagodaBytes = workingBytes = 0;
        Confirm(mGeometry.Board(), result);
        return result;
    };

    if (start.Pieces() < 2) return finish(nullptr);
    if (mOptions.UsePositionClass && mClass.RulesOut(start, planes)) {
        result.Stats.ClassProof = true;
        return finish(nullptr);
    }

    // The linear programs and the small lists of the searches are not charged one by one: a
    // fixed share of the cap stands for them (without it a run's process peaked about 0.4 MiB
    // above its cap).
    if (!budget.Take(std::min(kWorkingBytes, budget.Limit() / 20))) {
        result.Outcome = SolveOutcome::TooLarge;
        result.Message = "no room to search (" + MemoryText(budget) + "): the board is too large to decide";
        return finish(nullptr);
    }
    workingBytes = std::min(kWorkingBytes, budget.Limit() / 20);
    SearchStop stop(mOptions);
    auto stopped = [&] {
        Stop(stop, result);
        return finish(nullptr);
    };
    const std::function<bool()> pagodaStopped = [&] { return stop.Check(SolverStage::Pagoda, result.Stats); };
    std::vector<std::uint16_t> path;
    if (mOptions.FastPath) {
        // The weightings take a few milliseconds to find and keep the beam off dead positions.
        if (pagodaStopped()) return stopped();
        mPagoda.emplace(mGeometry, mClass, start, ~std::uint64_t{0}, pagodaStopped);
        if (stop.Stopped()) return stopped();
        result.Stats.Pagodas = static_cast<int>(mPagoda->Weightings().size());
        // The weightings' sum tables stay for the whole run: they count against the cap.
        pagodaBytes = mPagoda->Bytes();
        if (!budget.Take(pagodaBytes)) {
            pagodaBytes = 0;
            result.Outcome = SolveOutcome::TooLarge;
            result.Message = "memory cap reached by the pagoda weightings (" + MemoryText(budget) +
                             "): the board is too large to decide";
            return finish(nullptr);
        }
        if (mPagoda->RulesOutStart(start)) {
            result.Stats.PagodaProof = true;
            result.Pagodas = Certificates(start);
            return finish(nullptr);
        }
        const BeamSearch beam(mMoves, mSymmetry, mScore);
        for (const int width : kBeamWidths) {
            const BeamSearch::Outcome outcome =
                beam.Run(start, width, budget, path, result.Stats, stop, mPagoda ? &*mPagoda : nullptr);
            if (outcome == BeamSearch::Outcome::Found) {
                result.Stats.BeamWin = true;
                break;
            }
            path.clear();
            if (outcome == BeamSearch::Outcome::Stopped) return stopped();
            if (width == kBeamWidths[0]) {
                const bool proof = mPagoda->Strengthen(start, pagodaStopped);
                budget.Give(pagodaBytes);
                pagodaBytes = mPagoda->Bytes();
                if (!budget.Take(pagodaBytes)) {
                    pagodaBytes = 0;
                    result.Outcome = SolveOutcome::TooLarge;
                    result.Message = "memory cap reached by the pagoda weightings (" + MemoryText(budget) +
                                     "): the board is too large to decide";
                    return finish(nullptr);
                }
                if (stop.Stopped()) return stopped();
                if (proof) {
                    result.Stats.PagodaProof = true;
                    result.Stats.Pagodas = static_cast<int>(mPagoda->Weightings().size());
                    result.Pagodas = Certificates(start);
                    return finish(nullptr);
                }
            }
            // A wider beam would not fit either; the exhaustive search may still, in its table.
            if (outcome == BeamSearch::Outcome::Full) break;
        }
    }

    TranspositionTable table(mGeometry.FreeCells(), planes, start.Pieces(), budget);
    if (path.empty()) {
        const Proof proof = ProveWin(table, budget, path, result.Stats, stop);
        if (proof == Proof::Stopped) {
            Stop(stop, result);
            return finish(&table);
        }
        if (proof == Proof::Full) {
            result.Outcome = SolveOutcome::TooLarge;
            result.Message = "memory cap reached after " + std::to_string(table.Size()) + " positions (" +
                             MemoryText(budget) + "): the board is too large to decide";
            return finish(&table);
        }
        if (proof == Proof::Lost) return finish(&table);
    }

    result.Outcome = SolveOutcome::Solvable;
    result.Stats.FirstSolution = static_cast<int>(path.size());
    const int bound = std::max({mBound.Of(start), LowerBound(start, planes), 1});
    result.Stats.ProvenBound = bound;
    if (mOptions.FewestJumps) {
        // Iterative deepening: every limit that fails proves one jump more is needed, so the
        // first limit that succeeds is the fewest jumps; when none does, the first win was.
        // Once the table is full it serves as a cache of the bounds proven, entries of low
        // bounds giving way to new ones, for a fixed amount of work more.
        std::uint64_t allowance = 0; // nodes the searches may expand once the table is full
        for (int limit = bound; limit < static_cast<int>(path.size()); ++limit) {
            std::vector<std::uint16_t> shorter;
            std::vector<FewestChild> scratch;
            const Search search = SearchWithin(start, limit, table, shorter, result.Stats, stop, allowance, scratch);
            if (search == Search::Found) {
                path = std::move(shorter);
                break;
            }
            if (search == Search::NotFound) {
                result.Stats.ProvenBound = limit + 1;
                continue;
            }
            if (search == Search::Stopped && stop.Why() == SearchStop::Reason::Cancelled) {
                // A cancelled run decides nothing, not even the win already found.
                Stop(stop, result);
                result.Message += " while looking for fewer jumps";
                path.clear();
                break;
            }
            // The work cap or the memory cap: the win found stays, with what is proven.
            if (search == Search::Full) {
                // Searches below the best win have jumps to spare and find wins soon: a few of
                // them, each within as many states as the table has slots, may shorten it.
                while (static_cast<int>(path.size()) - 1 >= result.Stats.ProvenBound) {
                    std::vector<std::uint16_t> better;
                    std::vector<FewestChild> scratch;
                    std::uint64_t more = result.Stats.OptimiseNodes + std::max<std::size_t>(table.Capacity(), 1);
                    const Search shorten = SearchWithin(start, static_cast<int>(path.size()) - 1, table, better,
                                                        result.Stats, stop, more, scratch);
                    if (shorten != Search::Found) break;
                    path = std::move(better);
                }
                if (stop.Why() == SearchStop::Reason::Cancelled) {
                    Stop(stop, result);
                    result.Message += " while looking for fewer jumps";
                    path.clear();
                    break;
                }
            }
            const std::string proven = "the fewest jumps are at least " + std::to_string(result.Stats.ProvenBound) +
                                       ", the win found takes " + std::to_string(path.size());
            if (search == Search::Stopped || stop.Why() == SearchStop::Reason::Spent) {
                result.Message = "work cap of " + std::to_string(mOptions.MaxPositions) +
                                 " positions reached while looking for fewer jumps: " + proven;
            } else if (result.Stats.ProvenBound < static_cast<int>(path.size())) {
                result.Message = "memory cap reached after " + std::to_string(table.Size()) +
                                 " positions while looking for fewer jumps (" + MemoryText(budget) + "): " + proven;
            }
            break;
        }
        // A win shortened down to the bound proven is the fewest too: no message then.
        if (result.Message.empty() && !path.empty()) result.Stats.ProvenBound = static_cast<int>(path.size());
        result.Optimal = !path.empty() && result.Stats.ProvenBound == static_cast<int>(path.size());
    } else {
        result.Optimal = static_cast<int>(path.size()) == bound;
        if (result.Optimal) result.Stats.ProvenBound = bound;
    }
    for (const std::uint16_t code : path) result.Jumps.push_back(ToJump(code));
    return finish(&table);
}

std::vector<PagodaCertificate> Solver::Certificates(const PackedState& start) const {
    // For each end cell the position class leaves, the first weighting that rules it out.
    std::vector<PagodaCertificate> certificates;
    for (std::uint64_t ends = mPagoda->EndCells(start); ends != 0; ends &= ends - 1) {
        const int end = std::countr_zero(ends);
        const PagodaBound::Weighting* weighting = mPagoda->StartProof(start, end);
        if (weighting == nullptr) continue;
        PagodaCertificate certificate;
        certificate.EndCell = mGeometry.BoardIndex(end);
        certificate.Weights.assign(mGeometry.Board().Cells.size(), 0);
        for (int f = 0; f < mGeometry.FreeCells(); ++f) certificate.Weights[mGeometry.BoardIndex(f)] = weighting->Weight[f];
        certificates.push_back(std::move(certificate));
    }
    return certificates;
}

void Solver::OrderByScore(const PackedState& state, std::uint16_t* jumps, int count) const {
    // The most promising child first; ties by jump code, which on the standard orientation
    // is the same for every mirror image.
    std::array<std::int64_t, MoveGenerator::kMaxJumps> scores{};
    std::array<int, MoveGenerator::kMaxJumps> order{};
    std::array<std::uint16_t, MoveGenerator::kMaxJumps> copy{};
    for (int i = 0; i < count; ++i) {
        PackedState child = state;
        mMoves.Apply(child, jumps[i]);
        scores[i] = mScore.Of(child);
        order[i] = i;
        copy[i] = jumps[i];
    }
    std::stable_sort(order.begin(), order.begin() + count, [&](int a, int b) { return scores[a] < scores[b]; });
    for (int i = 0; i < count; ++i) jumps[i] = copy[order[i]];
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

Solver::Proof Solver::ProveWin(TranspositionTable& table, MemoryBudget& budget, std::vector<std::uint16_t>& path,
                               SolverStats& stats, SearchStop& stop) const {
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
    // On boards with obstacle cycles the open groups can grow as large as the table, so the
    // stacks are charged to the budget like the table itself.
    BudgetedVector<Frame> frameStack(budget);
    BudgetedVector<std::uint16_t> moveStack(budget);
    BudgetedVector<PackedState> groupStack(budget); // states whose group is still open
    std::vector<Frame>& frames = frameStack.Items();
    std::vector<std::uint16_t>& moves = moveStack.Items();
    std::vector<PackedState>& group = groupStack.Items();
    std::uint32_t counter = 0;

    auto enter = [&](const PackedState& state, const PackedState& key, TranspositionTable::Entry entry) {
        // An entry holds visit numbers up to kMaxIndex; a search of more states ends as a full table.
        if (counter > TranspositionTable::kMaxIndex || !groupStack.Reserve(group.size() + 1) ||
            !frameStack.Reserve(frames.size() + 1) || !moveStack.Reserve(moves.size() + MoveGenerator::kMaxJumps)) {
            return false;
        }
        entry.SetIndex(counter);
        entry.SetOnStack(true);
        group.push_back(key);
        Frame frame{state, key, counter, counter, moves.size(), 0, 0, 0};
        ++counter;
        moves.resize(frame.MoveBegin + MoveGenerator::kMaxJumps);
        frame.MoveCount = mMoves.Generate(state, moves.data() + frame.MoveBegin);
        moves.resize(frame.MoveBegin + frame.MoveCount);
        if (mOptions.FastPath) OrderByScore(state, moves.data() + frame.MoveBegin, frame.MoveCount);
        OrderForShortWins(state, moves.data() + frame.MoveBegin, frame.MoveCount);
        frames.push_back(frame);
        ++stats.ProofNodes;
        return true;
    };

    if (stop.Poll(SolverStage::Exhaustive, stats)) return Proof::Stopped;
    {
        const PackedState key = mSymmetry.Canonical(mGeometry.StartState());
        bool inserted = false;
        const TranspositionTable::Entry entry = table.Insert(key, inserted);
        if (!entry || !enter(mGeometry.StartState(), key, entry)) return Proof::Full;
    }

    while (!frames.empty()) {
        // Each step expands at most one position.
        if (stop.Poll(SolverStage::Exhaustive, stats)) return Proof::Stopped;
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
            if (!enter(child, key, entry)) return Proof::Full; // invalidates `frame`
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

Solver::Search Solver::SearchWithin(const PackedState& state, int budget, TranspositionTable& table,
                                    std::vector<std::uint16_t>& path, SolverStats& stats, SearchStop& stop,
                                    std::uint64_t& allowance, std::vector<FewestChild>& scratch) const {
    if (stop.Poll(SolverStage::Fewest, stats)) return Search::Stopped;
    ++stats.OptimiseNodes;
    if (table.Full()) {
        // The first time: as many states again as the table has slots, times a few.
        if (allowance == 0)
            allowance = stats.OptimiseNodes + kCacheNodesPerSlot * std::max<std::size_t>(table.Capacity(), 1);
        if (stats.OptimiseNodes > allowance) return Search::Full;
    }
    std::array<std::uint16_t, MoveGenerator::kMaxJumps> jumps; // Generate writes the first `count`
    const int count = mMoves.Generate(state, jumps.data());

    // Only a jump over the last other piece, when it has one health left, wins at once.
    if (state.Pieces() == 2) {
        for (int i = 0; i < count; ++i) {
            PackedState child = state;
            if (mMoves.Apply(child, jumps[i])) {
                path.push_back(jumps[i]);
                return Search::Found;
            }
        }
    }
    if (budget > 1) {
        // Jumps over pieces first: they bring the win nearer, jumps over obstacles do not.
        // Within each, the children that keep the most jumps to spare first, the most
        // promising of them by the beam's score: the last limit, the one with a win, then
        // finds it early. Children that cannot win within the budget left are dropped first.
        // The children live in `scratch` past the ones of the frames above, not on the stack:
        // the search may run on a thread with a small stack, as in the browser.
        const std::size_t first = scratch.size();
        for (int i = 0; i < count; ++i) {
            FewestChild child;
            child.State = state;
            mMoves.Apply(child.State, jumps[i]);
            child.Bound = mBound.Of(child.State);
            if (child.Bound > budget - 1 || RuledOut(child.State)) continue;
            child.Score = mScore.Of(child.State);
            child.Jump = jumps[i];
            child.OverObstacle = !mMoves.OverPiece(jumps[i]);
            // The lookups wait on memory: start them all before the first is needed.
            child.Key = mSymmetry.Canonical(child.State);
            table.Prefetch(child.Key);
            scratch.push_back(child);
        }
        std::stable_sort(scratch.begin() + static_cast<std::ptrdiff_t>(first), scratch.end(),
                         [](const FewestChild& x, const FewestChild& y) {
                             return std::tie(x.OverObstacle, x.Bound, x.Score) <
                                    std::tie(y.OverObstacle, y.Bound, y.Score);
                         });
        const std::size_t last = scratch.size();
        for (std::size_t k = first; k < last; ++k) {
            const TranspositionTable::Entry entry = table.Find(scratch[k].Key);
            if (entry && entry.LowerBound() > budget - 1) continue;
            const PackedState child = scratch[k].State; // the deeper frames grow `scratch`
            path.push_back(scratch[k].Jump);
            const Search search = SearchWithin(child, budget - 1, table, path, stats, stop, allowance, scratch);
            if (search != Search::NotFound) return search;
            path.pop_back();
        }
        scratch.resize(first);
    }
    bool inserted = false;
    TranspositionTable::Entry entry = table.Replace(mSymmetry.Canonical(state), inserted);
    if (entry && entry.LowerBound() != TranspositionTable::kUnreachable) {
        entry.SetLowerBound(static_cast<std::uint16_t>(std::max<int>(entry.LowerBound(), std::min(budget + 1, 0xFFFE))));
    }
    return Search::NotFound;
}

}  // namespace quorbel::solver
