// Cost of building a board in the level run, and of one whole jump (select, jump, effects to
// completion), headless with the real cell template and sprites.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include "bench/scenes/ScaleBoard.h"
#include "board/GridNodeGO.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

GridGraph SquareBoard(int side) {
    GridGraph g;
    g.Row = side;
    g.Column = side;
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            GridNode n;
            n.Position = {x, y};
            n.Status = (x + y) % 3 == 0 ? GridStatus::Busy : ((x * y) % 7 == 1 ? GridStatus::Obstacle : GridStatus::Empty);
            n.Health = 1 + (x % 2);
            g.gridNodes.push_back(n);
        }
    }
    return g;
}

struct Play : benchscale::Play {
    void Press(NodePosition p) {
        engine.GetInput().QueuePressObject(&run->GridNodePosDict().at(p)->gameObject());
        engine.Step();
    }
};

// One board build as a frame sees it: the cells made, then the frame that starts them and
// destroys the previous board's cells.
void BM_LevelRunLoadGridGraph10x10(benchmark::State& state) {
    Play play;
    const GridGraph board = SquareBoard(10);
    for (auto _ : state) {
        play.run->LoadGridGraph(board);
        play.engine.Step();
    }
    state.counters["cells"] = static_cast<double>(play.run->GridNodes().size());
}
BENCHMARK(BM_LevelRunLoadGridGraph10x10)->Unit(benchmark::kMicrosecond);

// Select, jump, and the frames until the jumped piece's effect completes; the jump is then
// undone (outside the timing) so every iteration plays the same jump.
void BM_LevelRunWholeJump7x7(benchmark::State& state) {
    Play play;
    GridGraph board = SquareBoard(7);
    // A clear jump on the bottom row: (0, 0) over (1, 0) onto (2, 0).
    for (GridNode& n : board.gridNodes) {
        if (n.Position.Y == 0 && n.Position.X <= 2) {
            n.Status = n.Position.X == 2 ? GridStatus::Empty : GridStatus::Busy;
            n.Health = 1;
        }
    }
    play.run->LoadGridGraph(board);
    play.engine.Step();
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::uint64_t first = play.engine.FrameCount();
        play.Press({0, 0});
        play.Press({2, 0});
        if (!play.run->Busy) state.SkipWithError("the jump did not start");
        play.engine.RunUntil([&] { return !play.run->Busy; }, 120);
        frames += static_cast<std::int64_t>(play.engine.FrameCount() - first);
        state.PauseTiming();
        play.run->Undo();
        play.engine.RunFrames(16); // let the landing effects finish before the next round
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelRunWholeJump7x7)->Unit(benchmark::kMicrosecond);

} // namespace
