// What the cell pictures cost before the first board is seen: loading the game's two cell
// sprite sets with nothing loaded before (cold), and the play scene opened on a 7 x 7 board up to
// its first drawn frame, with fresh sprites and a fresh drawing device each time.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "board/GridGraph.h"
#include "engine/AssetService.h"
#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteSet.h"
#include "scenes/BoardOpener.h"

namespace {
// Pieces and empty cells in a chequer, obstacles in the corners: every picture of a board, and no
// jump anywhere, so the "no win from here" watch decides at once.
GridGraph Board7() {
    GridGraph g;
    g.Row = 7;
    g.Column = 7;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) {
            GridNode n;
            n.Position = {x, y};
            const bool corner = (x == 0 || x == 6) && (y == 0 || y == 6);
            n.Status = corner ? GridStatus::Obstacle : (x + y) % 2 == 0 ? GridStatus::Busy : GridStatus::Empty;
            n.Health = 1;
            g.gridNodes.push_back(n);
        }
    return g;
}

// The sprites are shared only while someone holds them: each pass drops them, so each loads anew.
void BM_LoadCellSpriteSetsCold(benchmark::State& state) {
    for (auto _ : state) {
        engine::SpriteSet cells = engine::SpriteSet::Load("sprites/cells/LevelGridSO.json");
        engine::SpriteSet tips = engine::SpriteSet::Load("sprites/cells/LevelTipGridSO.json");
        benchmark::DoNotOptimize(cells.All().size() + tips.All().size());
    }
}
BENCHMARK(BM_LoadCellSpriteSetsCold)->Unit(benchmark::kMicrosecond);

// From nothing loaded to the first drawn frame of a 7 x 7 board, at a phone's 360 x 640 and at
// 900 x 1950.
void FirstBoardFrame(benchmark::State& state, engine::RenderSystem::Device device) {
    if (device == engine::RenderSystem::Device::Accelerated) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        engine::AssetService::ReleaseAll();
        engine::Screen::SetSize(w, h);
        state.ResumeTiming();
        {
            engine::Engine engine;
            BoardOpener::Open(engine, Board7());
            engine.RunFrames(1);
            auto renderer = engine::RenderSystem::CreateOffscreen(w, h, device);
            renderer->Draw(engine);
            benchmark::DoNotOptimize(renderer->ReadPixels().rgba.data());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    engine::Screen::Reset();
}
void BM_FirstBoardFrameSoftware(benchmark::State& s) { FirstBoardFrame(s, engine::RenderSystem::Device::Software); }
void BM_FirstBoardFrameAccelerated(benchmark::State& s) {
    FirstBoardFrame(s, engine::RenderSystem::Device::Accelerated);
}
BENCHMARK(BM_FirstBoardFrameSoftware)
    ->Args({360, 640})
    ->Args({900, 1950})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FirstBoardFrameAccelerated)
    ->Args({360, 640})
    ->Args({900, 1950})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace
