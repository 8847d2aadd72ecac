// What the "no win from here" watch costs: the frame after a position change with and without
// the watch (its main-thread share: copying the cells and handing them over), and the background
// proof of a lost position.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <atomic>

#include "board/BoardPicture.h"
#include "board/GridNodeGO.h"
#include "board/JumpRules.h"
#include "board/LevelGridSO.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "scenes/CellTemplate.h"
#include "scenes/NoWinWatch.h"
#include "scenes/PlayScene.h"
#include "solver/GridGraphConverter.h"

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
            g.gridNodes.push_back(n);
        }
    }
    return g;
}

// The frame in which an undo is seen, on a 10x10 board; range 1 attaches the watch (its proof
// stops at once when cancelled, so only the main thread's share is measured).
void BM_FrameAfterUndo10x10(benchmark::State& state) {
    engine::Engine engine;
    engine.SetSettleBackgroundWork(false);
    engine::GameObject* root = engine::GameObject::Create("LevelRunManager");
    auto* run = root->AddComponent<LevelRunManager>();
    run->GridParent = engine::GameObject::Create("GridParent", root);
    run->CellTemplate = CellTemplate::Make(LevelGridSO::Load(PlayScene::kCellSpritesKey));
    if (state.range(0) == 1) {
        NoWinWatch& watch = NoWinWatch::Attach(*run, [](const quorbel::solver::SolverBoard&, const std::atomic<bool>& cancel) {
            while (!cancel.load()) {
            }
            return NoWinWatch::Verdict::Unknown;
        });
        watch.ShowCue = [](bool) {};
        watch.Enabled = [] { return true; };
    }
    run->LoadGridGraph(SquareBoard(10));
    engine.Step();
    NodePosition from{0, 0}, to{0, 0};
    for (const GridNode& node : run->GridNodes()) {
        if (node.Status != GridStatus::Busy) continue;
        const auto landings = JumpRules::Landings(node, run->GridNodeDict());
        if (landings.empty()) continue;
        from = node.Position;
        to = landings.front()->Position;
        break;
    }
    for (auto _ : state) {
        state.PauseTiming();
        engine.GetInput().QueuePressObject(&run->GridNodePosDict().at(from)->gameObject());
        engine.Step();
        engine.GetInput().QueuePressObject(&run->GridNodePosDict().at(to)->gameObject());
        engine.Step();
        while (run->Busy) engine.Step();
        state.ResumeTiming();
        run->Undo();
        engine.Step();
    }
}
BENCHMARK(BM_FrameAfterUndo10x10)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The background proof of a lost position: the cross-shaped board with two holes, the centre and
// the middle of the bottom arm (the label says what the proof found).
void BM_ProveLostPosition(benchmark::State& state) {
    const auto board = quorbel::solver::GridGraphConverter::ToSolverBoard(BoardPicture::Parse(
        "- - o o o - -\n"
        "- - o o o - -\n"
        "o o o o o o o\n"
        "o o o . o o o\n"
        "o o o o o o o\n"
        "- - o o o - -\n"
        "- - o . o - -\n"));
    std::atomic<bool> cancel{false};
    NoWinWatch::Verdict verdict = NoWinWatch::Verdict::Unknown;
    for (auto _ : state) verdict = NoWinWatch::Prove(board, cancel);
    state.SetLabel(verdict == NoWinWatch::Verdict::Lost ? "lost" : verdict == NoWinWatch::Verdict::Winnable ? "winnable" : "unknown");
}
BENCHMARK(BM_ProveLostPosition)->Unit(benchmark::kMillisecond);

} // namespace
