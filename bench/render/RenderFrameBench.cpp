// Drawing one 900 x 1950 frame of a 7 x 7 and a 40 x 40 board in the play scene with health
// numbers, a selection with its landing cell, and pieces breaking half way through their effect;
// and one frame step of the engine on such a board waiting for input (what an idle board costs).
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "board/GridInteractCtrl.h"
#include "board/GridNodeGO.h"
#include "board/LevelRunManager.h"
#include "board/RunNodeHandler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "scenes/BoardOpener.h"

namespace {
GridGraph Board(int side) {
    GridGraph g;
    g.Row = side;
    g.Column = side;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            GridNode n;
            n.Position = {x, y};
            n.Status = (x + y) % 5 == 0 ? GridStatus::Obstacle : (x * y) % 3 == 0 ? GridStatus::Empty : GridStatus::Busy;
            n.Health = 1 + (x + 2 * y) % 3;
            g.gridNodes.push_back(n);
        }
    return g;
}

void DrawBoardFrame(benchmark::State& state, engine::RenderSystem::Device device) {
    if (device == engine::RenderSystem::Device::Accelerated) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Screen::Reset();
    engine::Engine engine;
    const int side = static_cast<int>(state.range(0));
    BoardOpener::Open(engine, Board(side));
    engine.RunFrames(1);
    // A real selection: (1, 1) can jump over (2, 1) onto (3, 1).
    engine.GetInput().QueueTapObject(BoardOpener::Cell({1, 1}));
    engine.RunFrames(2);
    // A diagonal of cells breaking their piece, held half way: no frame runs while drawing.
    // Their pieces are gone (a jump left them at health 0), so they break rather than being knocked.
    for (int i = 0; i < side; ++i) {
        engine::GameObject* cell = BoardOpener::Cell({i, side - 1 - i});
        GridNode* node = cell->GetComponent<GridNodeGO>()->NodeData;
        node->Status = GridStatus::Empty;
        node->Health = 0;
        cell->GetComponent<RunNodeHandler>()->RefreshBehaviour(RunNodeHandler::RunNodeBehaviour::Eliminate, true);
    }
    auto* first = BoardOpener::Cell({0, side - 1})->GetComponent<GridInteractCtrl>();
    if (!engine.RunUntil([&] { return first->mFade <= 0.5f; }, 120)) {
        state.SkipWithError("the breaking effect did not play");
        return;
    }

    auto renderer = engine::RenderSystem::CreateOffscreen(900, 1950, device);
    state.SetLabel(renderer->RendererName());
    renderer->Draw(engine); // textures made once
    for (auto _ : state) {
        renderer->Draw(engine);
        // Wait for the device to finish the frame, as showing it would.
        benchmark::DoNotOptimize(renderer->ReadPixels().rgba.data());
    }
}

// A board waiting for input, headless (nothing drawn): the frame loop's own cost, which should
// not grow with the number of idle cells.
void BM_IdleBoardStep(benchmark::State& state) {
    engine::Screen::Reset();
    engine::Engine engine;
    BoardOpener::Open(engine, Board(static_cast<int>(state.range(0))));
    engine.RunFrames(120); // every opening clip has ended
    for (auto _ : state) engine.Step();
}
} // namespace

static void BM_BoardFrameSoftware(benchmark::State& s) { DrawBoardFrame(s, engine::RenderSystem::Device::Software); }
static void BM_BoardFrameAccelerated(benchmark::State& s) { DrawBoardFrame(s, engine::RenderSystem::Device::Accelerated); }
BENCHMARK(BM_BoardFrameSoftware)->Arg(7)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFrameAccelerated)->Arg(7)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleBoardStep)->Arg(7)->Arg(40)->Unit(benchmark::kMicrosecond);
