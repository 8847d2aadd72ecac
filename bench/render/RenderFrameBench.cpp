// Drawing one 900 x 1950 frame of a 7 x 7 to a 64 x 64 board in the play scene with health
// numbers, a selection with its landing cell, and pieces breaking half way through their effect;
// the floor under it, a plain SDL program drawing the very quads that frame drew (recorded from
// it) with the same device; and one frame step of the engine on such a board waiting for input
// (what an idle board costs).
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "bench/scenes/ScaleBoard.h"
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
using benchscale::Board;

constexpr int kWidth = 900, kHeight = 1950;

// Sets the board of `side` up as the frame benchmarks draw it; false (with the benchmark told)
// when its effect did not play.
bool SetUpBoard(benchmark::State& state, engine::Engine& engine, int side) {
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
        return false;
    }
    return true;
}

void DrawBoardFrame(benchmark::State& state, engine::RenderSystem::Device device) {
    if (device == engine::RenderSystem::Device::Accelerated) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Screen::Reset();
    engine::Engine engine;
    const int side = static_cast<int>(state.range(0));
    if (!SetUpBoard(state, engine, side)) return;

    auto renderer = engine::RenderSystem::CreateOffscreen(kWidth, kHeight, device);
    state.SetLabel(renderer->RendererName());
    renderer->Draw(engine); // textures made once
    for (auto _ : state) {
        renderer->Draw(engine);
        // Wait for the device to finish the frame, as showing it would.
        benchmark::DoNotOptimize(renderer->ReadPixels().rgba.data());
    }
    state.counters["cells"] = side * side;
}

// The same frame's quads drawn by a plain SDL program: one texture per picture of the size the
// frame used, one copy per quad, onto a target like the engine's, read back the same way. What
// is left over in the frame above is the engine's own cost.
void PlainQuadsFrame(benchmark::State& state, engine::RenderSystem::Device device) {
    const bool accelerated = device == engine::RenderSystem::Device::Accelerated;
    if (accelerated) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const int side = static_cast<int>(state.range(0));
    std::vector<engine::RenderSystem::DrawnQuad> quads;
    {
        engine::Screen::Reset();
        engine::Engine engine;
        if (!SetUpBoard(state, engine, side)) return;
        auto renderer = engine::RenderSystem::CreateOffscreen(kWidth, kHeight, device);
        renderer->Draw(engine);
        renderer->RecordWorldQuads(&quads);
        renderer->Draw(engine);
        renderer->RecordWorldQuads(nullptr);
    }
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    if (accelerated) {
        window = SDL_CreateWindow("floor", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        renderer =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
        target = renderer
                     ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight)
                     : nullptr;
    }
    if (!target) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
    std::map<std::uint64_t, SDL_Texture*> textures;
    for (const auto& q : quads) {
        SDL_Texture*& t = textures[q.texture];
        if (t) continue;
        t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, q.textureWidth,
                              q.textureHeight);
        std::vector<Uint32> pixels(static_cast<std::size_t>(q.textureWidth) * q.textureHeight, 0xC0A08060u);
        SDL_UpdateTexture(t, nullptr, pixels.data(), q.textureWidth * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    std::vector<std::uint8_t> read(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (auto _ : state) {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const auto& q : quads) {
            const SDL_Rect src{static_cast<int>(q.u0 * q.textureWidth), static_cast<int>(q.v0 * q.textureHeight),
                               std::max(1, static_cast<int>((q.u1 - q.u0) * q.textureWidth)),
                               std::max(1, static_cast<int>((q.v1 - q.v0) * q.textureHeight))};
            const SDL_FRect dst{q.x, q.y, q.w, q.h};
            SDL_RenderCopyF(renderer, textures[q.texture], &src, &dst);
        }
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, read.data(), kWidth * 4);
        benchmark::DoNotOptimize(read.data());
    }
    state.counters["quads"] = static_cast<double>(quads.size());
    for (auto& [id, t] : textures) SDL_DestroyTexture(t);
    if (target) SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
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
static void BM_PlainQuadsSoftware(benchmark::State& s) { PlainQuadsFrame(s, engine::RenderSystem::Device::Software); }
static void BM_PlainQuadsAccelerated(benchmark::State& s) {
    PlainQuadsFrame(s, engine::RenderSystem::Device::Accelerated);
}
BENCHMARK(BM_BoardFrameSoftware)->Arg(7)->Arg(40)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQuadsSoftware)->Arg(7)->Arg(40)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFrameAccelerated)->Arg(7)->Arg(40)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQuadsAccelerated)->Arg(7)->Arg(40)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleBoardStep)->Arg(7)->Arg(40)->Unit(benchmark::kMicrosecond);
