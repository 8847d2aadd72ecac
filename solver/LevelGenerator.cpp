// Backward play from a won position, and rating of the boards it makes.
#include "solver/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "solver/BoardGeometry.h"
#include "solver/Solver.h"

namespace quorbel::solver {

namespace {

constexpr int kAttemptsPerSeed = 40;
constexpr int kMaxBackwardSteps = 400;

struct Grid {
    int Columns = 0;
    int Rows = 0;
    std::vector<SolverCell> Cells;  // column by column
    std::vector<int> Target;        // health each piece is to reach, by cell

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Columns && y < Rows; }
    SolverCell& At(int x, int y) { return Cells[x * Rows + y]; }
    int& TargetAt(int x, int y) { return Target[x * Rows + y]; }
};

struct BackStep {
    int X, Y, Dx, Dy;  // the piece at (X, Y) moves back to (X - 2Dx, Y - 2Dy)
    int Kind;          // 0 brings a removed piece back, 1 restores one health, 2 goes over an obstacle
};

std::optional<SolverBoard> Attempt(const LevelRequest& request, std::mt19937& random) {
    Grid grid;
    grid.Columns = request.Columns;
    grid.Rows = request.Rows;
    const int total = request.Columns * request.Rows;
    for (int i = 0; i < total; ++i) grid.Cells.push_back({i / request.Rows, i % request.Rows, CellKind::Empty, 1});
    grid.Target.assign(total, 0);

    std::vector<int> order(total);
    for (int i = 0; i < total; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    int next = 0;
    for (int i = 0; i < request.Hidden; ++i) grid.Cells[order[next++]].Kind = CellKind::Hide;
    for (int i = 0; i < request.Obstacles; ++i) grid.Cells[order[next++]].Kind = CellKind::Obstacle;

    std::vector<int> pool = request.PieceHealths;
    std::shuffle(pool.begin(), pool.end(), random);
    auto place = [&](int x, int y) {
        grid.At(x, y) = {x, y, CellKind::Piece, 1};
        grid.TargetAt(x, y) = pool.back();
        pool.pop_back();
    };
    const int survivor = order[next];
    place(survivor / request.Rows, survivor % request.Rows);

    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int step = 0; step < kMaxBackwardSteps; ++step) {
        int deficit = 0;
        for (const SolverCell& cell : grid.Cells) {
            if (cell.Kind == CellKind::Piece) deficit += grid.TargetAt(cell.X, cell.Y) - cell.Health;
        }
        if (pool.empty() && deficit == 0) {
            SolverBoard board;
            board.Columns = grid.Columns;
            board.Rows = grid.Rows;
            board.Cells = grid.Cells;
            return board;
        }
        std::vector<BackStep> options;
        std::vector<int> weights;
        for (const SolverCell& cell : grid.Cells) {
            if (cell.Kind != CellKind::Piece) continue;
            for (const auto& d : steps) {
                const int mx = cell.X - d[0], my = cell.Y - d[1];
                const int sx = cell.X - 2 * d[0], sy = cell.Y - 2 * d[1];
                if (!grid.Inside(sx, sy) || grid.At(sx, sy).Kind != CellKind::Empty) continue;
                const SolverCell& middle = grid.At(mx, my);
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
                if (kind < 0 || weight <= 0) continue;
                options.push_back({cell.X, cell.Y, d[0], d[1], kind});
                weights.push_back(weight);
            }
        }
        if (options.empty()) return std::nullopt;
        const BackStep& chosen =
            options[std::discrete_distribution<int>(weights.begin(), weights.end())(random)];
        const int sx = chosen.X - 2 * chosen.Dx, sy = chosen.Y - 2 * chosen.Dy;
        const int mx = chosen.X - chosen.Dx, my = chosen.Y - chosen.Dy;
        grid.At(sx, sy) = {sx, sy, CellKind::Piece, grid.At(chosen.X, chosen.Y).Health};
        grid.TargetAt(sx, sy) = grid.TargetAt(chosen.X, chosen.Y);
        grid.At(chosen.X, chosen.Y) = {chosen.X, chosen.Y, CellKind::Empty, 1};
        grid.TargetAt(chosen.X, chosen.Y) = 0;
        if (chosen.Kind == 0) {
            place(mx, my);
        } else if (chosen.Kind == 1) {
            grid.At(mx, my).Health += 1;
        }
    }
    return std::nullopt;
}

}  // namespace

LevelGenerator::LevelGenerator(LevelRequest request, SolverOptions options)
    : mRequest(std::move(request)), mOptions(options) {
    const int cells = mRequest.Columns * mRequest.Rows;
    const int pieces = static_cast<int>(mRequest.PieceHealths.size());
    if (mRequest.Columns < 1 || mRequest.Rows < 1) throw std::invalid_argument("board size must be at least 1 x 1");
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
        throw std::invalid_argument(std::to_string(pieces) + " pieces, " + std::to_string(mRequest.Obstacles) +
                                    " obstacles and " + std::to_string(mRequest.Hidden) +
                                    " hidden cells do not fit a " + std::to_string(mRequest.Columns) + " x " +
                                    std::to_string(mRequest.Rows) + " board with a cell to spare");
    }
    if (cells - mRequest.Obstacles - mRequest.Hidden > BoardGeometry::kMaxFreeCells) {
        throw std::invalid_argument("the board has more than " + std::to_string(BoardGeometry::kMaxFreeCells) +
                                    " cells that are neither obstacles nor hidden");
    }
}

std::optional<SolverBoard> LevelGenerator::MakeBoard(std::uint32_t seed) const {
    std::mt19937 random(seed);
    for (int attempt = 0; attempt < kAttemptsPerSeed; ++attempt) {
        if (auto board = Attempt(mRequest, random)) return board;
    }
    return std::nullopt;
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
    if (best.Outcome != SolveOutcome::Solvable) return std::nullopt;
    const SolveResult first = Solver(board, any).Solve();

    LevelCandidate candidate;
    candidate.Seed = seed;
    candidate.Board = board;
    candidate.Solution = best.Jumps;
    candidate.Optimal = best.Optimal;
    candidate.SearchNodes = first.Stats.ProofNodes;

    const BoardGeometry& geometry = solver.Geometry();
    std::uint16_t jumps[MoveGenerator::kMaxJumps];
    const int count = solver.Moves().Generate(geometry.StartState(), jumps);
    candidate.FirstMoves = count;
    for (int i = 0; i < count; ++i) {
        PackedState child = geometry.StartState();
        if (solver.Moves().Apply(child, jumps[i]) && child.Pieces() == 1) continue;  // wins at once
        const SolveResult after = Solver(geometry.BoardOf(child), any).Solve();
        if (after.Outcome == SolveOutcome::Unsolvable) ++candidate.DeadFirstMoves;
        candidate.SearchNodes += after.Stats.ProofNodes;
    }
    // A player is misled by first moves that lose, and must look further when the search for a
    // win is large; a longer solution adds a little.
    const double deadShare = count == 0 ? 0.0 : static_cast<double>(candidate.DeadFirstMoves) / count;
    candidate.Difficulty = 10.0 * deadShare + 2.0 * std::log10(1.0 + static_cast<double>(candidate.SearchNodes)) +
                           0.2 * static_cast<double>(candidate.Solution.size());
    return candidate;
}

std::vector<LevelCandidate> LevelGenerator::Generate(std::uint32_t firstSeed, int count) const {
    std::vector<LevelCandidate> candidates;
    for (std::uint32_t seed = firstSeed;
         static_cast<int>(candidates.size()) < count && seed - firstSeed < 4u * static_cast<std::uint32_t>(count);
         ++seed) {
        const auto board = MakeBoard(seed);
        if (!board) continue;
        if (auto candidate = Rate(*board, seed)) candidates.push_back(std::move(*candidate));
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const LevelCandidate& a, const LevelCandidate& b) { return a.Difficulty > b.Difficulty; });
    return candidates;
}

}  // namespace quorbel::solver
