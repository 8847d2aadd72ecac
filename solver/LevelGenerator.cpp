// Backward play from a won position, and rating of the boards it makes.
// SPDX-License-Identifier: MIT
#include "solver/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "solver/BoardGeometry.h"
#include "solver/PortableRandom.h"
#include "solver/Solver.h"

namespace quorbel::solver {

namespace {

// Turns a seed into a winnable board and scores how hard it is. Generate walks the seeds; for
// each, MakeBoard picks a random source, MakeWith retries a layout, and PlayBackwards grows it
// from the lone survivor, after which Rate solves the result and its first moves. The
// constructor's checks come first, since the layout code indexes shuffled or open cells without
// testing that enough exist. Grids and outlines share one cell order, x * Rows + y. A seed's board
// depends on the order of the random draws, so adding, dropping or swapping one can change the
// board a seed gives.
constexpr int kAttemptsPerSeed = 40;
// Obstacle jumps add no health, so backward play could wander for long without this cap. The
// finished test comes before each move, so a returned board lies at most 399 backward jumps from
// the win.
constexpr int kMaxBackwardSteps = 400;

std::invalid_argument OutlineError(int line, int column, const std::string& reason) {
    std::string text = "outline";
    if (line > 0) text.append(" line ").append(std::to_string(line));
    if (column > 0) text.append(", column ").append(std::to_string(column));
    return std::invalid_argument(text.append(": ").append(reason));
}

// Working board of one attempt. Position (x, y) sits at x * Rows + y, so with 7 rows (2, 3) is
// entry 17. Cells and Target are parallel and must change together when a piece moves.
struct Grid {
    int Columns = 0;
    int Rows = 0;
    std::vector<SolverCell> Cells;  // column by column
    std::vector<int> Target;        // health each piece is to reach, by cell
    // Stays empty for a rectangle, which PlayBackwards takes to mean that all cells go into the
    // board.
    std::vector<bool> Missing;      // positions with no cell (an outline's "-"), played as hidden

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Columns && y < Rows; }
    SolverCell& At(int x, int y) { return Cells[x * Rows + y]; }
    int& TargetAt(int x, int y) { return Target[x * Rows + y]; }
};

// The draws of the level plan's boards: the standard engine and distributions, as the shipped
// levels were made with (their seeds must keep making the same boards on this build).
class LibraryRandom {
public:
    explicit LibraryRandom(std::uint32_t seed) : mEngine(seed) {}
    // The distribution includes both ends, hence n - 1; n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(mEngine); }
    void Shuffle(std::vector<int>& values) { std::shuffle(values.begin(), values.end(), mEngine); }
    // Returns an index into `weights`, drawn in proportion to its entry: for {6, 4} index 0 comes
    // up with probability 0.6.
    int Pick(const std::vector<int>& weights) {
        return std::discrete_distribution<int>(weights.begin(), weights.end())(mEngine);
    }

private:
    std::mt19937 mEngine;
};

// (Dx, Dy) points the way the jump goes in forward play. With X, Y = 4, 2 and Dx, Dy = 1, 0 the
// piece goes back to (2, 2), and played forwards it jumps from there over (3, 2) onto (4, 2).
struct BackStep {
    int X, Y, Dx, Dy;  // the piece at (X, Y) moves back to (X - 2Dx, Y - 2Dy)
    int Kind;          // 0 brings a removed piece back, 1 restores one health, 2 goes over an obstacle
};

// Puts the survivor on cell `survivor` and undoes jumps until every health of `pool` (shuffled)
// is on the board; nothing when no backward jump is left or the steps run out.
template <class Random>
std::optional<SolverBoard> PlayBackwards(Grid& grid, std::vector<int>& pool, int survivor, const LevelRequest& request,
                                         Random& random) {
    // A piece enters with health 1 and takes its final health from the back of the pool, so the
    // pool must not be empty here. Later backward jumps over it raise the health to that target.
    auto place = [&](int x, int y) {
        grid.At(x, y) = {x, y, CellKind::Piece, 1};
        grid.TargetAt(x, y) = pool.back();
        pool.pop_back();
    };
    place(survivor / grid.Rows, survivor % grid.Rows);

    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int step = 0; step < kMaxBackwardSteps; ++step) {
        // Health still to be restored on pieces already placed. Bringing a piece back and
        // restoring health each add 1 to the board's total, so healths {2, 1, 1} need 4 - 1 = 3
        // such steps besides any obstacle jumps.
        int deficit = 0;
        for (const SolverCell& cell : grid.Cells) {
            if (cell.Kind == CellKind::Piece) deficit += grid.TargetAt(cell.X, cell.Y) - cell.Health;
        }
        if (pool.empty() && deficit == 0) {
            SolverBoard board;
            board.Columns = grid.Columns;
            board.Rows = grid.Rows;
            if (grid.Missing.empty()) {
                board.Cells = grid.Cells;
            } else {
                // Missing positions were kept in the grid only so that the index arithmetic holds;
                // they are dropped from the board here.
                for (std::size_t i = 0; i < grid.Cells.size(); ++i) {
                    if (!grid.Missing[i]) board.Cells.push_back(grid.Cells[i]);
                }
            }
            return board;
        }
        // Parallel lists: the index drawn from `weights` selects the entry in `options`, so both
        // must be pushed together.
        std::vector<BackStep> options;
        std::vector<int> weights;
        for (const SolverCell& cell : grid.Cells) {
            if (cell.Kind != CellKind::Piece) continue;
            for (const auto& d : steps) {
                const int mx = cell.X - d[0], my = cell.Y - d[1];
                const int sx = cell.X - 2 * d[0], sy = cell.Y - 2 * d[1];
                // The piece can only have come from a cell that is empty now. When that cell is
                // inside the grid, the one between is too, so the middle needs no bounds test of
                // its own.
                if (!grid.Inside(sx, sy) || grid.At(sx, sy).Kind != CellKind::Empty) continue;
                const SolverCell& middle = grid.At(mx, my);
                // Stays -1 when the middle cannot have been jumped: a hidden cell, an empty cell
                // once the pool is used up, or a piece already at its target health.
                int kind = -1;
                int weight = 0;
                if (middle.Kind == CellKind::Empty && !pool.empty()) {
                    kind = 0;
                    weight = 6;
                } else if (middle.Kind == CellKind::Piece && step > 0 &&
                           middle.Health < grid.TargetAt(mx, my)) {
                    kind = 1;
                    weight = 4;
                } else if (middle.Kind == CellKind::Obstacle && step > 0) {
                    kind = 2;
                    weight = request.ObstacleJumpWeight;
                }
                // A request weight of 0 or less thus turns obstacle jumps off, and the draw sees
                // only positive weights.
                if (kind < 0 || weight <= 0) continue;
                options.push_back({cell.X, cell.Y, d[0], d[1], kind});
                weights.push_back(weight);
            }
        }
        // Stuck: the attempt is dropped and MakeWith lays out a new one.
        if (options.empty()) return std::nullopt;
        const BackStep& chosen = options[static_cast<std::size_t>(random.Pick(weights))];
        const int sx = chosen.X - 2 * chosen.Dx, sy = chosen.Y - 2 * chosen.Dy;
        const int mx = chosen.X - chosen.Dx, my = chosen.Y - chosen.Dy;
        // Health and target travel with the piece, so both are copied to the new cell before the
        // old one is cleared.
        grid.At(sx, sy) = {sx, sy, CellKind::Piece, grid.At(chosen.X, chosen.Y).Health};
        grid.TargetAt(sx, sy) = grid.TargetAt(chosen.X, chosen.Y);
        grid.At(chosen.X, chosen.Y) = {chosen.X, chosen.Y, CellKind::Empty, 1};
        grid.TargetAt(chosen.X, chosen.Y) = 0;
        // Kind 2 needs no branch, as an obstacle is unchanged by a jump over it.
        if (chosen.Kind == 0) {
            place(mx, my);
        } else if (chosen.Kind == 1) {
            grid.At(mx, my).Health += 1;
        }
    }
    return std::nullopt;
}

// A rectangle: hidden cells, obstacles and the survivor's cell drawn from one shuffle of all cells.
template <class Random>
std::optional<SolverBoard> Attempt(const LevelRequest& request, Random& random) {
    Grid grid;
    grid.Columns = request.Columns;
    grid.Rows = request.Rows;
    const int total = request.Columns * request.Rows;
    for (int i = 0; i < total; ++i) grid.Cells.push_back({i / request.Rows, i % request.Rows, CellKind::Empty, 1});
    grid.Target.assign(total, 0);

    // Taking successive entries of one permutation keeps hidden cells, obstacles and the survivor
    // on distinct cells. The constructor guarantees that order[next] still exists after the other
    // draws.
    std::vector<int> order(total);
    for (int i = 0; i < total; ++i) order[i] = i;
    random.Shuffle(order);
    int next = 0;
    for (int i = 0; i < request.Hidden; ++i) grid.Cells[order[next++]].Kind = CellKind::Hide;
    for (int i = 0; i < request.Obstacles; ++i) grid.Cells[order[next++]].Kind = CellKind::Obstacle;

    std::vector<int> pool = request.PieceHealths;
    // Decides which piece gets which health, since the pool is emptied from its back.
    random.Shuffle(pool);
    return PlayBackwards(grid, pool, order[next], request, random);
}

// An outline: its cells as drawn, then the random hidden cells, obstacles and the survivor's
// cell each drawn from the open cells still free.
template <class Random>
std::optional<SolverBoard> AttemptInOutline(const LevelRequest& request, Random& random) {
    const LevelOutline& outline = *request.Outline;
    Grid grid;
    grid.Columns = outline.Columns;
    grid.Rows = outline.Rows;
    const int total = outline.Columns * outline.Rows;
    grid.Target.assign(total, 0);
    grid.Missing.assign(total, false);
    std::vector<int> open;
    for (int i = 0; i < total; ++i) {
        // Hidden and missing cells both keep this kind, so backward play neither lands on nor
        // jumps over them.
        CellKind kind = CellKind::Hide;
        switch (outline.Cells[i]) {
        case OutlineCell::Open:
            kind = CellKind::Empty;
            open.push_back(i);
            break;
        case OutlineCell::Obstacle: kind = CellKind::Obstacle; break;
        case OutlineCell::Hidden: break;
        case OutlineCell::Missing: grid.Missing[i] = true; break;
        }
        grid.Cells.push_back({i / outline.Rows, i % outline.Rows, kind, 1});
    }
    // Draws an open cell and, unless `keep` is set, removes it so that it cannot be drawn twice.
    // The erase preserves the order of the rest, on which later draws with the same seed depend.
    auto drawOpen = [&](bool keep) {
        const int at = random.Below(static_cast<int>(open.size()));
        const int cell = open[at];
        if (!keep) open.erase(open.begin() + at);
        return cell;
    };
    for (int i = 0; i < request.Hidden; ++i) grid.Cells[drawOpen(false)].Kind = CellKind::Hide;
    for (int i = 0; i < request.Obstacles; ++i) grid.Cells[drawOpen(false)].Kind = CellKind::Obstacle;

    std::vector<int> pool = request.PieceHealths;
    random.Shuffle(pool);
    // Nothing is drawn from `open` after this, so the cell can stay in the list.
    const int survivor = drawOpen(true);
    return PlayBackwards(grid, pool, survivor, request, random);
}

// Random must offer Below, Shuffle and Pick. All attempts share one generator, so a retry
// continues its sequence instead of repeating the layout that got stuck.
template <class Random>
std::optional<SolverBoard> MakeWith(const LevelRequest& request, Random& random) {
    for (int attempt = 0; attempt < kAttemptsPerSeed; ++attempt) {
        auto board = request.Outline ? AttemptInOutline(request, random) : Attempt(request, random);
        if (board) return board;
    }
    return std::nullopt;
}

}  // namespace

LevelGenerator::LevelGenerator(LevelRequest request, SolverOptions options)
    : mRequest(std::move(request)), mOptions(options) {
    // Points into mRequest, because the parameter has already been moved from.
    const LevelOutline* outline = mRequest.Outline ? &*mRequest.Outline : nullptr;
    if (outline) {
        if (outline->Columns < 1 || outline->Rows < 1 ||
            static_cast<int>(outline->Cells.size()) != outline->Columns * outline->Rows) {
            throw std::invalid_argument("the outline must list its " + std::to_string(outline->Columns) + " x " +
                                        std::to_string(outline->Rows) + " cells");
        }
    } else if (mRequest.Columns < 1 || mRequest.Rows < 1) {
        throw std::invalid_argument("board size must be at least 1 x 1");
    }
    // Cells available to pieces and random placements; an outline's own obstacles and hidden cells
    // are already excluded. On 7 x 7 with 8 pieces, 40 obstacles and hidden cells fit (8 + 40 + 1
    // = 49), while 41 are refused.
    const int cells = outline ? static_cast<int>(std::count(outline->Cells.begin(), outline->Cells.end(), OutlineCell::Open))
                              : mRequest.Columns * mRequest.Rows;
    const int pieces = static_cast<int>(mRequest.PieceHealths.size());
    if (pieces < 2) throw std::invalid_argument("a level needs at least 2 pieces to be won");
    if (mRequest.Obstacles < 0 || mRequest.Hidden < 0) {
        throw std::invalid_argument("obstacle and hidden cell counts cannot be negative");
    }
    for (const int health : mRequest.PieceHealths) {
        if (health < 1 || health > BoardGeometry::kMaxHealth) {
            throw std::invalid_argument("piece health " + std::to_string(health) + " is out of range (1 to " +
                                        std::to_string(BoardGeometry::kMaxHealth) + ")");
        }
    }
    // A win leaves one piece and the jump before it needed an empty landing cell.
    if (pieces + mRequest.Obstacles + mRequest.Hidden + 1 > cells) {
        std::string where = outline ? "the outline's " + std::to_string(cells) + " open cells"
                                    : "a " + std::to_string(mRequest.Columns) + " x " + std::to_string(mRequest.Rows) +
                                          " board";
        throw std::invalid_argument(std::to_string(pieces) + " pieces, " + std::to_string(mRequest.Obstacles) +
                                    " obstacles and " + std::to_string(mRequest.Hidden) + " hidden cells do not fit " +
                                    where + " with a cell to spare");
    }
    if (cells - mRequest.Obstacles - mRequest.Hidden > BoardGeometry::kMaxFreeCells) {
        throw std::invalid_argument("the board has more than " + std::to_string(BoardGeometry::kMaxFreeCells) +
                                    " cells that are neither obstacles nor hidden");
    }
}

LevelOutline LevelGenerator::ReadOutline(std::string_view picture) {
    struct Token {
        char Cell;
        int Column;
    };
    std::vector<std::pair<int, std::vector<Token>>> rows;  // line number, cells; top row first
    int lineNumber = 0;
    // When no newline is left, `end` becomes the picture's size and the next start passes it,
    // ending the loop. An empty picture still gets one pass and then fails as having no rows.
    for (std::size_t start = 0; start <= picture.size();) {
        const std::size_t end = std::min(picture.find('\n', start), picture.size());
        const std::string_view line = picture.substr(start, end - start);
        ++lineNumber;
        std::vector<Token> tokens;
        for (std::size_t i = 0; i < line.size();) {
            // Counting '\r' as a blank lets pictures with CRLF line ends read the same.
            if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
            const std::string_view text = line.substr(i, j - i);
            const int column = static_cast<int>(i) + 1;
            if (text.size() != 1 || std::string_view(".x#-").find(text[0]) == std::string_view::npos) {
                std::string reason = "unknown outline cell \"" + std::string(text) + "\"";
                if (text == "o" || (text[0] >= '1' && text[0] <= '9')) {
                    reason += " (an outline holds no pieces: \".\" is a cell the generator fills)";
                } else {
                    reason += " (cells are \".\" to fill, \"x\" an obstacle, \"#\" hidden, \"-\" none, separated by blanks)";
                }
                throw OutlineError(lineNumber, column, reason);
            }
            tokens.push_back({text[0], column});
            i = j;
        }
        // Blank lines are skipped but still counted, so error messages keep the picture's own line
        // numbers.
        if (!tokens.empty()) {
            if (!rows.empty() && tokens.size() != rows.front().second.size()) {
                // A row that is too long is reported at its first surplus cell: after a first row
                // of 3, ". . . ." gives column 7. A short row has no such cell and passes 0, so no
                // column is named.
                throw OutlineError(lineNumber, tokens.size() > rows.front().second.size()
                                                   ? tokens[rows.front().second.size()].Column
                                                   : 0,
                                   std::to_string(tokens.size()) + " cells, expected " +
                                       std::to_string(rows.front().second.size()) + " as in the first row");
            }
            rows.emplace_back(lineNumber, std::move(tokens));
        }
        start = end + 1;
    }
    if (rows.empty()) throw OutlineError(0, 0, "no rows");

    LevelOutline outline;
    outline.Rows = static_cast<int>(rows.size());
    outline.Columns = static_cast<int>(rows.front().second.size());
    outline.Cells.resize(static_cast<std::size_t>(outline.Columns * outline.Rows));
    for (int r = 0; r < outline.Rows; ++r) {
        // The picture's top row gets the highest y. With 3 rows, r = 0 gives y = 2, and its cell
        // at x = 1 is stored at 1 * 3 + 2 = 5.
        const int y = outline.Rows - 1 - r;
        for (int x = 0; x < outline.Columns; ++x) {
            const char c = rows[static_cast<std::size_t>(r)].second[static_cast<std::size_t>(x)].Cell;
            outline.Cells[static_cast<std::size_t>(x * outline.Rows + y)] =
                c == '.' ? OutlineCell::Open : c == 'x' ? OutlineCell::Obstacle : c == '#' ? OutlineCell::Hidden
                                                                                         : OutlineCell::Missing;
        }
    }
    return outline;
}

std::optional<SolverBoard> LevelGenerator::MakeBoard(std::uint32_t seed) const {
    if (mRequest.PortableDraws) {
        PortableRandom random(seed);
        return MakeWith(mRequest, random);
    }
    // A new generator per call makes the result depend on the request and seed alone, not on
    // earlier calls.
    LibraryRandom random(seed);
    return MakeWith(mRequest, random);
}

std::optional<LevelCandidate> LevelGenerator::Rate(const SolverBoard& board, std::uint32_t seed) const {
    // Search size is measured by the plain exhaustive search in the board's own jump order,
    // which is what a player trying jumps in turn meets, and keeps the rankings as they were.
    SolverOptions plain = mOptions;
    plain.FastPath = false;
    SolverOptions any = plain;
    any.FewestJumps = false;
    Solver solver(board, plain);
    const SolveResult best = solver.Solve();
    // Any outcome but Solvable is refused here, so the code below can rely on having a solution.
    if (best.Outcome != SolveOutcome::Solvable) return std::nullopt;
    const SolveResult first = Solver(board, any).Solve();

    LevelCandidate candidate;
    candidate.Seed = seed;
    candidate.Board = board;
    candidate.Solution = best.Jumps;
    candidate.Optimal = best.Optimal;
    // Starts with the search for any win from the start position; the loop below adds the searches
    // made after the first moves.
    candidate.SearchNodes = first.Stats.ProofNodes;

    const BoardGeometry& geometry = solver.Geometry();
    std::uint16_t jumps[MoveGenerator::kMaxJumps];
    const int count = solver.Moves().Generate(geometry.StartState(), jumps);
    candidate.FirstMoves = count;
    for (int i = 0; i < count; ++i) {
        // Each first jump is tried on a fresh copy of the start. One that wins at once counts in
        // FirstMoves but needs no search and adds no nodes.
        PackedState child = geometry.StartState();
        if (solver.Moves().Apply(child, jumps[i]) && child.Pieces() == 1) continue;  // wins at once
        const SolveResult after = Solver(geometry.BoardOf(child), any).Solve();
        // Only a proven loss counts as dead. A search ending any other way leaves the count alone,
        // though its nodes are still added.
        if (after.Outcome == SolveOutcome::Unsolvable) ++candidate.DeadFirstMoves;
        candidate.SearchNodes += after.Stats.ProofNodes;
    }
    // A player is misled by first moves that lose, and must look further when the search for a
    // win is large; a longer solution adds a little.
    const double deadShare = count == 0 ? 0.0 : static_cast<double>(candidate.DeadFirstMoves) / count;
    // With 1 dead move of 4, 999 nodes and 15 jumps this is 2.5 + 6 + 3 = 11.5. Adding 1 inside
    // the logarithm keeps it defined for 0 nodes.
    candidate.Difficulty = 10.0 * deadShare + 2.0 * std::log10(1.0 + static_cast<double>(candidate.SearchNodes)) +
                           0.2 * static_cast<double>(candidate.Solution.size());
    return candidate;
}

std::vector<LevelCandidate> LevelGenerator::Generate(std::uint32_t firstSeed, int count) const {
    std::vector<LevelCandidate> candidates;
    // The unsigned difference counts the seeds tried even when `seed` wraps past its maximum to 0.
    // A count of 5 tries at most 20 seeds, so fewer than 5 boards may come back; a count of 0 or
    // less gives none.
    for (std::uint32_t seed = firstSeed;
         static_cast<int>(candidates.size()) < count && seed - firstSeed < 4u * static_cast<std::uint32_t>(count);
         ++seed) {
        const auto board = MakeBoard(seed);
        if (!board) continue;
        if (auto candidate = Rate(*board, seed)) candidates.push_back(std::move(*candidate));
    }
    // Stable, so boards of equal difficulty stay in the order their seeds were tried.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const LevelCandidate& a, const LevelCandidate& b) { return a.Difficulty > b.Difficulty; });
    return candidates;
}

}  // namespace quorbel::solver
