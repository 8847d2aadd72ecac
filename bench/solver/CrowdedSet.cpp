// The crowded set: 30 generated 7 x 7 and 8 x 8 boards with health 1-3 and obstacles, solved for their fewest jumps.
// SPDX-License-Identifier: MIT
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "solver/GridGraphConverter.h"
#include "solver/LevelGenerator.h"
#include "solver/Solver.h"
#include "tests/solver/CrowdedBoards.h"
#include "tests/solver/PlainSearch.h"

namespace {

using namespace quorbel::solver;

// The requests the set was made from (--make prints the set's header again).
LevelRequest Request(int side) {
    // Any side other than 7 gets the second recipe. Changing either one changes what --make asks
    // of the generator, so the stored boards would no longer match it.
    LevelRequest request;
    request.Columns = request.Rows = side;
    if (side == 7) {
        request.PieceHealths = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3};
        request.Obstacles = 3;
        request.Hidden = 6;
    } else {
        request.PieceHealths = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3};
        request.Obstacles = 4;
        request.Hidden = 8;
    }
    return request;
}

// Writes the complete header to stdout, ready to be redirected into a file. The array length is
// fixed at 30 in the text, which relies on two sides giving 15 boards each; change the quota or
// the sides and that number must change too.
void Make() {
    std::printf(
        "// The crowded set: generated 7 x 7 and 8 x 8 boards with health 1-3 and obstacles, whose fewest\n"
        "// jumps are hard to prove (bench/solver/CrowdedSet.cpp --make wrote this file).\n"
        "// SPDX-License-Identifier: MIT\n#pragma once\n\n#include <array>\n\n"
        "namespace quorbel::solver::testing {\n\ninline constexpr std::array<const char*, 30> kCrowdedBoards{\n");
    for (const int side : {7, 8}) {
        const LevelGenerator generator(Request(side));
        int made = 0;
        // Seeds run from 1 to 999 until 15 boards are made. A seed that yields no board is skipped
        // without counting towards the quota, so the seeds printed beside the boards can have
        // gaps.
        for (std::uint32_t seed = 1; made < 15 && seed < 1000; ++seed) {
            const auto board = generator.MakeBoard(seed);
            if (!board) continue;
            ++made;
            // Trailing newlines are dropped because the closing printf writes the last one itself;
            // keeping them would add blank rows to the literal.
            std::string picture = GridGraphConverter::ToPicture(*board);
            while (!picture.empty() && picture.back() == '\n') picture.pop_back();
            std::printf("    // %dx%d, seed %u\n    \"", side, side, seed);
            for (const char c : picture) {
                // Ends one string literal and opens the next, so each picture row has its own
                // source line. Rows "o." and ".o" come out as two adjacent literals, each ending
                // in an escaped newline, which the compiler joins into one string.
                if (c == '\n') {
                    std::printf("\\n\"\n    \"");
                } else {
                    std::putchar(c);
                }
            }
            std::printf("\\n\",\n");
        }
    }
    std::printf("};\n\n} // namespace quorbel::solver::testing\n");
}

// Linux reports ru_maxrss in KiB, hence the division by 1024. It is the high-water mark of the
// whole process and never falls, so it includes the plain searches of --bfs as well as the solver.
double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

// Options: --make prints the set again from the generator; --max-memory MB caps each run
// (default 1024); --bfs N checks each answer against a plain breadth-first search of at most
// N positions (or, where that gives up, a plain iterative deepening of at most 50 N); --only I
// solves board I alone.
int main(int argc, char** argv) {
    // As quorbel-solve: large blocks get pages of their own, returned when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    std::size_t megabytes = 1024;
    std::size_t bfs = 0;
    // A negative value means no filter, so every board is solved.
    int only = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--make") == 0) {
            // Acts as soon as it is met: options before it have no effect and those after it are
            // not read.
            Make();
            return 0;
        }
        if (i + 1 < argc && std::strcmp(argv[i], "--max-memory") == 0)
            megabytes = std::strtoull(argv[++i], nullptr, 10);
        else if (i + 1 < argc && std::strcmp(argv[i], "--bfs") == 0)
            bfs = std::strtoull(argv[++i], nullptr, 10);
        else if (i + 1 < argc && std::strcmp(argv[i], "--only") == 0)
            only = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: solver_crowded_set [--make] [--max-memory MB] [--bfs N] [--only I]\n");
            return 2;
        }
    }
    SolverOptions options;
    options.MaxMemoryBytes = megabytes << 20;
    int proven = 0, wrong = 0, checked = 0;
    double total = 0, slowest = 0;
    std::printf("board | pieces | jumps | fewest | proven at least | first win | ms | run peak MiB | bfs\n");
    for (int i = 0; i < static_cast<int>(testing::kCrowdedBoards.size()); ++i) {
        // Skipping keeps the index, so the printed number is still the board's place in the set.
        // An index past the end solves nothing and leaves the totals at zero.
        if (only >= 0 && i != only) continue;
        const SolverBoard board = GridGraphConverter::FromPicture(testing::kCrowdedBoards[i]);
        // The clock covers building the solver and solving only; the plain search below runs after
        // it has been read.
        const auto started = std::chrono::steady_clock::now();
        const SolveResult result = Solver(board, options).Solve();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        total += ms;
        slowest = std::max(slowest, ms);
        proven += result.Optimal ? 1 : 0;
        std::string plain = "-";
        if (bfs > 0) {
            // Breadth-first search goes first, and deepening gets 50 times the limit if it gives
            // up: --bfs 1000000 allows it 50000000 positions. When both give up, the board counts
            // neither as checked nor as wrong.
            testing::PlainAnswer answer = testing::FewestByBreadth(board, bfs);
            if (!answer.Finished) answer = testing::FewestByDeepening(board, 50 * bfs);
            if (answer.Finished) {
                ++checked;
                // Both sides use -1 for "no solution", so that two such answers compare as equal.
                const int expected = answer.Fewest.value_or(-1);
                const int got = result.Outcome == SolveOutcome::Solvable ? static_cast<int>(result.Jumps.size()) : -1;
                // A proven answer must match exactly. Otherwise the true minimum only has to lie
                // between the solver's proven bound and the length it found: with a bound of 14
                // and 17 jumps found, an expected 15 agrees, while 13 or 18 does not.
                const bool agree =
                    result.Optimal ? got == expected : result.Stats.ProvenBound <= expected && expected <= got;
                wrong += agree ? 0 : 1;
                plain = std::to_string(expected) + (agree ? " ok" : " WRONG");
            } else {
                plain = "gave up at " + std::to_string(answer.Positions);
            }
        }
        std::printf("%d | %d | %zu | %s | %d | %d | %.0f | %.1f | %s\n", i, board.CountPieces(), result.Jumps.size(),
                    result.Optimal ? "yes" : "no", result.Stats.ProvenBound, result.Stats.FirstSolution, ms,
                    static_cast<double>(result.Stats.PeakBytes) / (1 << 20), plain.c_str());
        if (!result.Optimal && !result.Message.empty()) std::printf("    %s\n", result.Message.c_str());
        std::fflush(stdout);
    }
    // Both times were summed in milliseconds and are printed in seconds. The process peak can
    // exceed the cap, which is handed to each solver run and not to the process.
    std::printf("proven fewest %d, total %.1f s, slowest %.1f s, process peak %.0f MiB, cap %zu MiB", proven,
                total / 1000, slowest / 1000, PeakMiB(), megabytes);
    if (bfs > 0) std::printf(", checked by breadth-first search %d, disagreeing %d", checked, wrong);
    std::printf("\n");
    // Only a disagreement with the plain search fails the run. Without --bfs nothing is compared,
    // so the status is 0 even if some boards stay unproven.
    return wrong == 0 ? 0 : 1;
}
