// Solver speed: the classic centre-empty boards and fixed-seed suites of generated 7 x 7 levels
// with health, obstacles and hidden cells. Reports nodes per second, table size and peak memory.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "tests/solver/ClassicBoards.h"
#include "solver/GridGraphConverter.h"
#include "solver/LevelGenerator.h"
#include "solver/Solver.h"

namespace {

using namespace quorbel::solver;

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

void SolveBoard(benchmark::State& state, const char* picture, SolveOutcome expected) {
    const SolverBoard board = GridGraphConverter::FromPicture(picture);
    SolveResult result;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        result = Solver(board).Solve();
        nodes += result.Stats.Nodes();
        benchmark::DoNotOptimize(result.Jumps.data());
    }
    if (result.Outcome != expected) state.SkipWithError("unexpected answer");
    state.counters["nodes"] = static_cast<double>(result.Stats.Nodes());
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["table_MiB"] = static_cast<double>(result.Stats.TableBytes) / (1 << 20);
    state.counters["peak_MiB"] = PeakResidentMiB();
    state.counters["jumps"] = static_cast<double>(result.Jumps.size());
}

void BM_EnglishCentre(benchmark::State& state) {
    SolveBoard(state, quorbel::solver::testing::kEnglishCentre, SolveOutcome::Solvable);
}
BENCHMARK(BM_EnglishCentre)->Unit(benchmark::kMillisecond);

void BM_FrenchCentre(benchmark::State& state) {
    SolveBoard(state, quorbel::solver::testing::kFrenchCentre, SolveOutcome::Unsolvable);
}
BENCHMARK(BM_FrenchCentre)->Unit(benchmark::kMillisecond);

// Every single vacancy of one classic board (by its index in ClassicShapes), with the memory
// of each run capped at 64 MiB; reports the slowest vacancy and how many stayed undecided.
void BM_ClassicVacancies(benchmark::State& state) {
    const auto& shape = quorbel::solver::testing::ClassicShapes()[static_cast<std::size_t>(state.range(0))];
    const SolverBoard full = GridGraphConverter::FromPicture(shape.Picture);
    SolverOptions options;
    options.MaxMemoryBytes = std::size_t{64} << 20;
    double slowest = 0;
    int undecided = 0;
    std::size_t peak = 0;
    for (auto _ : state) {
        undecided = 0;
        for (const int cell : quorbel::solver::testing::Vacancies(full)) {
            const auto started = std::chrono::steady_clock::now();
            const SolveResult result = Solver(quorbel::solver::testing::WithVacancy(full, cell), options).Solve();
            slowest = std::max(
                slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
            undecided += result.Outcome == SolveOutcome::TooLarge ? 1 : 0;
            peak = std::max(peak, result.Stats.PeakBytes);
        }
    }
    state.SetLabel(shape.Name);
    state.counters["vacancies"] = static_cast<double>(quorbel::solver::testing::Vacancies(full).size());
    state.counters["slowest_ms"] = slowest;
    state.counters["too_large"] = undecided;
    state.counters["run_peak_MiB"] = static_cast<double>(peak) / (1 << 20);
}
BENCHMARK(BM_ClassicVacancies)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

// Solves every board of a fixed-seed suite once per iteration and reports the spread of the
// single-board times: median, 95th percentile and slowest; for the wins not proven fewest, their
// mean and longest length and the mean length of the first win found on those boards.
void SolveSuite(benchmark::State& state, const LevelRequest& request, int boards, SolverOptions options = {}) {
    const LevelGenerator generator(request);
    std::vector<SolverBoard> suite;
    for (std::uint32_t seed = 1; static_cast<int>(suite.size()) < boards && seed < 1000; ++seed) {
        if (auto board = generator.MakeBoard(seed)) suite.push_back(std::move(*board));
    }
    std::vector<double> seconds;
    std::uint64_t nodes = 0;
    std::size_t largestTable = 0;
    int unproven = 0;
    double unprovenJumps = 0;
    double unprovenFirst = 0;
    std::size_t unprovenLongest = 0;
    for (auto _ : state) {
        seconds.clear();
        unproven = 0;
        unprovenJumps = unprovenFirst = 0;
        unprovenLongest = 0;
        for (const SolverBoard& board : suite) {
            const auto started = std::chrono::steady_clock::now();
            const SolveResult result = Solver(board, options).Solve();
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
            nodes += result.Stats.Nodes();
            largestTable = std::max(largestTable, result.Stats.TableBytes);
            if (result.Outcome != SolveOutcome::Solvable) state.SkipWithError("a generated board was not solved");
            if (result.Optimal) continue;
            ++unproven;
            unprovenJumps += static_cast<double>(result.Jumps.size());
            unprovenFirst += result.Stats.FirstSolution;
            unprovenLongest = std::max(unprovenLongest, result.Jumps.size());
        }
    }
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double q) { return seconds[std::min(seconds.size() - 1, static_cast<std::size_t>(q * seconds.size()))]; };
    state.counters["boards"] = static_cast<double>(suite.size());
    state.counters["median_ms"] = 1000.0 * at(0.5);
    state.counters["p95_ms"] = 1000.0 * at(0.95);
    state.counters["max_ms"] = 1000.0 * seconds.back();
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["table_MiB_max"] = static_cast<double>(largestTable) / (1 << 20);
    state.counters["peak_MiB"] = PeakResidentMiB();
    state.counters["not_proven_fewest"] = unproven;
    state.counters["unproven_jumps_mean"] = unproven == 0 ? 0.0 : unprovenJumps / unproven;
    state.counters["unproven_jumps_max"] = static_cast<double>(unprovenLongest);
    state.counters["unproven_first_mean"] = unproven == 0 ? 0.0 : unprovenFirst / unproven;
}

// Twelve pieces (three with extra health), three obstacles, six hidden cells.
void BM_Generated7x7(benchmark::State& state) {
    LevelRequest request;
    request.PieceHealths = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3};
    request.Obstacles = 3;
    request.Hidden = 6;
    SolveSuite(state, request, 100);
}
BENCHMARK(BM_Generated7x7)->Unit(benchmark::kMillisecond)->Iterations(3);

// Crowded: twenty pieces on forty free cells; proving the fewest jumps gets expensive here.
// The argument is the memory cap of each run in MiB (the default cap, and a tight one).
void BM_Generated7x7Crowded(benchmark::State& state) {
    LevelRequest request;
    request.PieceHealths = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3};
    request.Obstacles = 3;
    request.Hidden = 6;
    SolverOptions options;
    options.MaxMemoryBytes = static_cast<std::size_t>(state.range(0)) << 20;
    SolveSuite(state, request, 20, options);
}
BENCHMARK(BM_Generated7x7Crowded)->Arg(1024)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
