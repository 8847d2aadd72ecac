// Breadth-first search over wide packed positions, within the memory and work caps of a run.
// SPDX-License-Identifier: MIT
#include "solver/WideSearch.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>

#include "solver/BoardGeometry.h"
#include "solver/MemoryBudget.h"
#include "solver/SearchStop.h"

namespace quorbel::solver {

namespace {

// Searches breadth first for the fewest jumps that leave a single piece, or shows that no line of
// jumps does. The constructor numbers the free cells and works out the possible jumps from each;
// Solve packs the start position into bit words and expands positions from there. One vector
// serves as both the queue and the store of positions, while a hash set of indices into it filters
// out repeats. The links kept in the positions give the winning jumps back once a win is found.
// Storage is charged to a MemoryBudget as it grows, and a SearchStop is polled before a position
// is expanded.
constexpr int kMaxWordsPerState = WideSearch::kWords * (1 + 4);

// One position: the pieces' words, then each health plane's (bit k of health - 1).
struct Position {
    // Room for four health planes, enough for healths 1 to 16. Words beyond those the board uses
    // stay zero and are left out of hashing and comparing.
    std::array<std::uint64_t, kMaxWordsPerState> Words{};
    // Index of the position this one was made from. The start sits at index 0, which is where the
    // walk back from a win ends.
    std::uint32_t Parent = 0;
    std::uint16_t Jump = 0; // free cell * 4 + direction of the jump that made it
};

// The upper part of the cell number picks the word and the low six bits the bit: cell 70 is bit 6
// of word 1.
bool Bit(const std::uint64_t* words, int cell) { return (words[cell >> 6] >> (cell & 63)) & 1u; }
// Writes the bit either way, so moving a health bit also clears what the target cell held before.
void Set(std::uint64_t* words, int cell, bool on) {
    const std::uint64_t mask = 1ull << (cell & 63);
    words[cell >> 6] = on ? (words[cell >> 6] | mask) : (words[cell >> 6] & ~mask);
}

// One decimal is kept: 1572864 bytes give "1.5".
std::string MiB(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1 << 20));
    return text;
}

} // namespace

// Obstacles and hidden cells can hold no piece and are not counted. A board of exactly
// BoardGeometry::kMaxFreeCells free cells is declined here.
bool WideSearch::Takes(const SolverBoard& board) {
    const auto free = std::count_if(board.Cells.begin(), board.Cells.end(), [](const SolverCell& cell) {
        return cell.Kind == CellKind::Empty || cell.Kind == CellKind::Piece;
    });
    return free > BoardGeometry::kMaxFreeCells && free <= kMaxFreeCells;
}

WideSearch::WideSearch(const SolverBoard& board, SolverOptions options) : mBoard(board), mOptions(options) {
    BoardGeometry::CheckBoard(board, kMaxFreeCells);
    // Maps coordinates to board indices, obstacles included, since those can be jumped over. The
    // 64-bit keys keep a step of two from overflowing at the edge of the int range.
    std::map<std::pair<std::int64_t, std::int64_t>, int> at;
    std::vector<int> boardToFree(board.Cells.size(), -1);
    // Starts at 1, so a board whose pieces all have health 1 needs no planes. A greatest health of
    // 3 needs two, as one plane tells just two values apart.
    int maxHealth = 1;
    for (int i = 0; i < static_cast<int>(board.Cells.size()); ++i) {
        const SolverCell& cell = board.Cells[i];
        at[{cell.X, cell.Y}] = i;
        if (cell.Kind == CellKind::Piece) maxHealth = std::max(maxHealth, cell.Health);
        if (cell.Kind == CellKind::Empty || cell.Kind == CellKind::Piece) {
            boardToFree[i] = static_cast<int>(mFreeToBoard.size());
            mFreeToBoard.push_back(i);
        }
    }
    while ((1 << mPlanes) < maxHealth) ++mPlanes;
    // Lines start with Land at -1, which Solve reads as no jump in that direction; the loop below
    // fills in those that the board's shape allows.
    mLines.resize(mFreeToBoard.size());
    for (std::size_t f = 0; f < mFreeToBoard.size(); ++f) {
        const SolverCell& from = board.Cells[mFreeToBoard[f]];
        for (int d = 0; d < BoardGeometry::kDirections; ++d) {
            const auto [dx, dy] = BoardGeometry::kDirectionSteps[d];
            const auto over = at.find({std::int64_t{from.X} + dx, std::int64_t{from.Y} + dy});
            const auto land = at.find({std::int64_t{from.X} + 2 * dx, std::int64_t{from.Y} + 2 * dy});
            if (over == at.end() || land == at.end() || boardToFree[land->second] < 0) continue;
            const CellKind kind = board.Cells[over->second].Kind;
            if (kind == CellKind::Hide) continue;
            // An obstacle gets Over -1 because no piece has to stand there, but OverCell still
            // names it for the reported jump.
            mLines[f][d] = Line{kind == CellKind::Obstacle ? -1 : boardToFree[over->second], over->second,
                                boardToFree[land->second]};
        }
    }
}

SolveResult WideSearch::Solve() const {
    SolveResult result;
    const int cells = static_cast<int>(mFreeToBoard.size());
    // The words in use: 4 with no planes, 8 with one, 12 with two.
    const int words = kWords * (1 + mPlanes);

    Position start;
    int pieces = 0;
    for (int f = 0; f < cells; ++f) {
        const SolverCell& cell = mBoard.Cells[mFreeToBoard[f]];
        if (cell.Kind != CellKind::Piece) continue;
        ++pieces;
        Set(start.Words.data(), f, true);
        // Health is stored less one: health 3 becomes 2, which clears plane 0 and sets plane 1.
        for (int k = 0; k < mPlanes; ++k) Set(start.Words.data() + kWords * (1 + k), f, ((cell.Health - 1) >> k) & 1);
    }
    // With fewer than two pieces there is nothing to search, and the result goes back as it was
    // constructed.
    if (pieces < 2) return result;

    MemoryBudget budget(mOptions.MaxMemoryBytes, mOptions.MemoryInUse);
    SearchStop stop(mOptions);
    // Every position is kept once in `all`; the set holds indices into it.
    BudgetedVector<Position> allStorage(budget);
    std::vector<Position>& all = allStorage.Items();
    // Covers the words alone, because two positions reached by different jumps must hash alike
    // although Parent and Jump differ.
    auto hash = [&](std::uint32_t i) {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (int w = 0; w < words; ++w) h = std::rotl(h ^ all[i].Words[w], 23) * 0xBF58476D1CE4E5B9ull;
        return static_cast<std::size_t>(h ^ (h >> 31));
    };
    auto same = [&](std::uint32_t a, std::uint32_t b) {
        return std::memcmp(all[a].Words.data(), all[b].Words.data(), sizeof(std::uint64_t) * words) == 0;
    };
    // Equal positions must have equal words, so the planes have to stay zero on empty cells; the
    // jump code below keeps that rule.
    std::unordered_set<std::uint32_t, decltype(hash), decltype(same)> seen(16, hash, same);
    // A node of the set: the index, its links and a share of the buckets.
    constexpr std::size_t kSetBytes = 4 * sizeof(void*);
    // Also returns the set's charge. A position whose own charge was refused is not yet in `seen`,
    // so the size matches what was taken.
    auto tooLarge = [&] {
        result.Outcome = SolveOutcome::TooLarge;
        result.Message = "memory cap reached after " + std::to_string(all.size()) + " positions (used " +
                         MiB(budget.Peak()) + " MiB of at most " + MiB(budget.Limit()) +
                         " MiB): the board is too large to decide";
        result.Stats.PeakBytes = budget.Peak();
        budget.Give(seen.size() * kSetBytes);
        return result;
    };
    // The start must be in `all` before its index enters the set, as hashing index 0 reads all[0].
    if (!allStorage.Push(start) || !budget.Take(kSetBytes)) return tooLarge();
    seen.insert(0);

    std::size_t levelBegin = 0;
    while (levelBegin < all.size()) {
        // Fixed before the loop, since children are appended to the same vector. Positions from
        // levelBegin up to here are all the same number of jumps from the start.
        const std::size_t levelEnd = all.size();
        for (std::size_t i = levelBegin; i < levelEnd; ++i) {
            // A spent work cap ends as TooLarge; any other reason to stop ends as Cancelled.
            if (stop.Poll(SolverStage::Exhaustive, result.Stats)) {
                result.Outcome =
                    stop.Why() == SearchStop::Reason::Spent ? SolveOutcome::TooLarge : SolveOutcome::Cancelled;
                result.Message = stop.Why() == SearchStop::Reason::Spent
                                     ? "work cap of " + std::to_string(mOptions.MaxPositions) +
                                           " positions reached: the board is too large to decide"
                                     : "cancelled after " + std::to_string(result.Stats.Nodes()) + " positions";
                budget.Give(seen.size() * kSetBytes);
                return result;
            }
            ++result.Stats.ProofNodes;
            for (int from = 0; from < cells; ++from) {
                if (!Bit(all[i].Words.data(), from)) continue;
                for (int d = 0; d < BoardGeometry::kDirections; ++d) {
                    const Line& line = mLines[from][d];
                    if (line.Land < 0 || Bit(all[i].Words.data(), line.Land)) continue;
                    // A line over a free cell needs a piece there now; a line over an obstacle
                    // skips this test.
                    if (line.Over >= 0 && !Bit(all[i].Words.data(), line.Over)) continue;
                    // Reserving first keeps the push_back below within storage the budget has
                    // granted. It may move the positions, so they are read through all[i] and not
                    // through a kept reference.
                    if (!allStorage.Reserve(all.size() + 1)) return tooLarge();
                    Position child = all[i];
                    child.Parent = static_cast<std::uint32_t>(i);
                    // The largest value is 255 * 4 + 3 = 1023, well within 16 bits.
                    child.Jump = static_cast<std::uint16_t>(from * BoardGeometry::kDirections + d);
                    std::uint64_t* w = child.Words.data();
                    Set(w, from, false);
                    Set(w, line.Land, true);
                    for (int k = 0; k < mPlanes; ++k) {
                        std::uint64_t* plane = w + kWords * (1 + k);
                        const bool bit = Bit(plane, from);
                        // Clearing the cell left behind keeps the planes zero where no piece
                        // stands.
                        Set(plane, from, false);
                        Set(plane, line.Land, bit);
                    }
                    bool won = false;
                    if (line.Over >= 0) {
                        int value = 0; // health - 1 of the piece jumped over
                        for (int k = 0; k < mPlanes; ++k) value |= Bit(w + kWords * (1 + k), line.Over) << k;
                        // The last health is gone, so the piece leaves. Its plane bits are already
                        // zero, and a win is possible just here because no other jump lowers the
                        // count.
                        if (value == 0) {
                            Set(w, line.Over, false);
                            int left = 0;
                            for (int q = 0; q < kWords; ++q) left += std::popcount(w[q]);
                            won = left == 1;
                        } else {
                            // Health 3, stored as 2, becomes 1: plane 0 is set and plane 1
                            // cleared.
                            --value;
                            for (int k = 0; k < mPlanes; ++k) Set(w + kWords * (1 + k), line.Over, (value >> k) & 1);
                        }
                    }
                    // Appended before it is known to be new, because the set hashes and compares
                    // by index.
                    all.push_back(child);
                    const auto index = static_cast<std::uint32_t>(all.size() - 1);
                    if (won) {
                        // Back along the links to the start: the fewest jumps, as every shorter
                        // level was searched first.
                        for (std::uint32_t at = index; at != 0; at = all[at].Parent) {
                            const int f = all[at].Jump / BoardGeometry::kDirections;
                            const Line& jump = mLines[f][all[at].Jump % BoardGeometry::kDirections];
                            result.Jumps.push_back(SolverJump{mFreeToBoard[f], jump.OverCell, mFreeToBoard[jump.Land]});
                        }
                        // The walk ran from the win to the start, so the jumps are turned into
                        // playing order.
                        std::reverse(result.Jumps.begin(), result.Jumps.end());
                        result.Outcome = SolveOutcome::Solvable;
                        result.Optimal = true;
                        result.Stats.ProvenBound = static_cast<int>(result.Jumps.size());
                        result.Stats.FirstSolution = result.Stats.ProvenBound;
                        result.Stats.PeakBytes = budget.Peak();
                        result.Stats.TableEntries = all.size();
                        budget.Give(seen.size() * kSetBytes);
                        return result;
                    }
                    // The charge is taken before the insert, so the set does not grow past what
                    // was granted.
                    if (!budget.Take(kSetBytes)) {
                        all.pop_back();
                        return tooLarge();
                    }
                    // A repeat leaves the earlier index in the set, and with it the earlier
                    // parent. The new index was not stored, so the position can be popped and its
                    // number used again.
                    if (!seen.insert(index).second) {
                        all.pop_back();
                        budget.Give(kSetBytes);
                    }
                }
            }
        }
        levelBegin = levelEnd;
    }
    // The last level added nothing new, so all reachable positions were expanded without a win.
    result.Outcome = SolveOutcome::Unsolvable;
    result.Stats.PeakBytes = budget.Peak();
    result.Stats.TableEntries = all.size();
    budget.Give(seen.size() * kSetBytes);
    return result;
}

} // namespace quorbel::solver
