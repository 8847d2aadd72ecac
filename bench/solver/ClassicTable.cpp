// Prints, for every single vacancy of the classic boards, the solver's answer, time and memory.
// SPDX-License-Identifier: MIT
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/solver/ClassicBoards.h"
#include "solver/GridGraphConverter.h"
#include "solver/Solver.h"

namespace {

using namespace quorbel::solver;

// The switch has no default, so a compiler with switch warnings on can point out an outcome added
// later. The return after it covers values outside the enumerators.
const char* Answer(const SolveResult& result) {
    switch (result.Outcome) {
    case SolveOutcome::Solvable: return "solvable";
    case SolveOutcome::Unsolvable: return "unsolvable";
    case SolveOutcome::TooLarge: return "too large";
    case SolveOutcome::Cancelled: return "cancelled";
    }
    return "?";
}

const char* Proof(const SolveResult& result) {
    if (result.Outcome == SolveOutcome::Solvable) return result.Stats.BeamWin ? "beam" : "exhaustive";
    // ClassProof is tested first, so a result with both flags set prints "class". With neither
    // flag, the search itself settled the board. Too large and cancelled runs proved nothing and
    // get a dash.
    if (result.Outcome == SolveOutcome::Unsolvable) {
        if (result.Stats.ClassProof) return "class";
        return result.Stats.PagodaProof ? "pagoda" : "exhaustive";
    }
    return "-";
}

} // namespace

// Options: --mirror also solves each board's mirror image and prints its time beside;
// --max-memory MB caps each run (default 1024, as quorbel-solve).
int main(int argc, char** argv) {
    bool mirror = false;
    SolverOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--mirror") == 0) {
            mirror = true;
        } else if (std::strcmp(argv[i], "--max-memory") == 0 && i + 1 < argc) {
            // Shifting by 20 turns MiB into bytes, so 512 becomes 536870912. The increment
            // consumes the value, and a trailing --max-memory without one falls through to the
            // usage text and exit status 2.
            options.MaxMemoryBytes = static_cast<std::size_t>(std::strtoull(argv[++i], nullptr, 10)) << 20;
        } else {
            std::fprintf(stderr, "usage: solver_classic_table [--mirror] [--max-memory MB]\n");
            return 2;
        }
    }
    std::printf("| board | vacancy (x, y) | answer | by | ms | peak MiB |%s\n",
                mirror ? " mirror ms | mirror answer |" : "");
    // The separator must have as many columns as the header and rows: six, or eight with --mirror.
    std::printf("|---|---|---|---|---|---|%s\n", mirror ? "---|---|" : "");
    for (const auto& shape : testing::ClassicShapes()) {
        const SolverBoard full = GridGraphConverter::FromPicture(shape.Picture);
        double worst = 0;
        for (const int cell : testing::Vacancies(full)) {
            const SolverBoard board = testing::WithVacancy(full, cell);
            // Times building the solver as well as solving. The result goes out by reference
            // because the return value is the time.
            auto timed = [&options](const SolverBoard& b, SolveResult& result) {
                const auto started = std::chrono::steady_clock::now();
                result = Solver(b, options).Solve();
                return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            };
            SolveResult result;
            const double ms = timed(board, result);
            // Only the board as given counts here; the mirror's time is left out of the slowest
            // figure.
            worst = std::max(worst, ms);
            // The row stays open, without a newline, so that the mirror cells can follow on the
            // same line.
            std::printf("| %s | (%d, %d) | %s | %s | %.1f | %.1f |", shape.Name, full.Cells[cell].X, full.Cells[cell].Y,
                        Answer(result), Proof(result), ms, static_cast<double>(result.Stats.PeakBytes) / (1 << 20));
            if (mirror) {
                SolveResult image;
                const double imageMs = timed(testing::Turned(board, 2), image);
                std::printf(" %.1f | %s |", imageMs, Answer(image));
            }
            std::printf("\n");
            // Shows each finished row at once, even through a pipe, as the next vacancy may take
            // long.
            std::fflush(stdout);
        }
        // Goes to stderr so that redirected stdout holds the table alone.
        std::fprintf(stderr, "%s: slowest %.1f ms\n", shape.Name, worst);
    }
    return 0;
}
