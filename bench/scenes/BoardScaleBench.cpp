// How the engine's cost grows with the board: opening a board of side x side cells (making its
// cells and the frame that starts them, the previous board's cells going in the same frame), and
// tearing one down alone, for sides from 7 to 100, with the time per cell beside each.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include "bench/scenes/ScaleBoard.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"

namespace {

// The time of one iteration per cell, in the benchmark's report.
void PerCell(benchmark::State& state, int cells) {
    state.counters["cells"] = cells;
    state.counters["per_cell"] =
        benchmark::Counter(static_cast<double>(cells) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_OpenBoard(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    benchscale::Play play;
    const GridGraph board = benchscale::Board(side);
    play.Open(board); // sprites read, caches warm
    for (auto _ : state) play.Open(board);
    PerCell(state, side * side);
    state.SetComplexityN(side * side);
}
BENCHMARK(BM_OpenBoard)
    ->ArgsProduct({{7, 16, 32, 40, 64, 100}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_TearDownBoard(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    benchscale::Play play;
    const GridGraph board = benchscale::Board(side);
    for (auto _ : state) {
        state.PauseTiming();
        play.Open(board);
        state.ResumeTiming();
        play.run->ClearLevelStatus();
        play.engine.Step(); // the cells go at the frame's end
    }
    PerCell(state, side * side);
    state.SetComplexityN(side * side);
}
BENCHMARK(BM_TearDownBoard)
    ->ArgsProduct({{7, 16, 32, 64, 100}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
