// Per-frame cost of the main menu's starry sky (its routine and its drawing) and of the blur
// behind a popup, on a 900 x 1950 screen, software and accelerated.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "ui/StarrySky.h"
#include "ui/VFXManager.h"
#include "ui/ViewWidgets.h"

namespace {
using Device = engine::RenderSystem::Device;

// Builds small UI scenes in code and times drawing them to an offscreen renderer. StarrySkyFrame
// moves the sky on before each draw, while BlurFrame redraws a still page with its popup on or
// off, so comparing those two runs gives the popup's cost. Both read the pixels back in every
// iteration, and the thin functions at the end choose the device.
engine::GameObject* MakeCanvas() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    return canvas;
}

// A page: its backdrop, a title and three buttons.
engine::GameObject* Page(engine::GameObject* canvas) {
    engine::GameObject* page = engine::GameObject::Create("Page", canvas);
    ViewWidgets::Panel(page, ViewWidgets::BackgroundColor());
    ViewWidgets::Label(page, "Title", "", 100.0f, {0.5f, 0.7f}, {0, 0}, {800, 200})->SetText("Quorbel");
    // The buttons sit at vertical offsets 0, 160 and 320 from the same anchor.
    for (int i = 0; i < 3; ++i) ViewWidgets::LabelledButton(page, "Btn", "", {0.5f, 0.5f}, {0.0f, 160.0f * i});
    return page;
}

void StarrySkyFrame(benchmark::State& state, Device device) {
    // The final 0 keeps a driver already set in the environment. The variable stays set for the
    // rest of the process, so benchmarks run later see it too.
    if (device == Device::Accelerated) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Screen::Reset();
    engine::Engine engine;
    engine::GameObject* page = Page(MakeCanvas());
    auto* vfx = engine::GameObject::Create("VFX")->AddComponent<VFXManager>();
    vfx->Star_vfx = StarrySky::Create(&vfx->gameObject());
    vfx->AttachStarrySky(*page);
    vfx->Show_StarrySky();
    // One frame runs before the renderer is made, so the new components have been through the
    // engine's loop before anything is drawn.
    engine.RunFrames(1);
    auto* sky = vfx->Star_vfx->GetComponent<StarrySky>();
    auto renderer = engine::RenderSystem::CreateOffscreen(900, 1950, device);
    // The label shows in the results which renderer really did the drawing.
    state.SetLabel(renderer->RendererName());
    // The first draw is left untimed, so work done only once does not weigh on the average.
    renderer->Draw(engine);
    for (auto _ : state) {
        // A fixed step of a sixtieth of a second gives the same animation however fast the machine
        // draws. The engine itself is not stepped in this loop, so its frame cost is not counted.
        sky->Advance(1.0f / 60.0f);
        renderer->Draw(engine);
        // Reading back makes queued drawing finish inside the iteration; the time of the copy is
        // therefore part of the result.
        benchmark::DoNotOptimize(renderer->ReadPixels().rgba.data());
    }
}

void BlurFrame(benchmark::State& state, Device device, bool blurred) {
    if (device == Device::Accelerated) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Screen::Reset();
    engine::Engine engine;
    engine::GameObject* canvas = MakeCanvas();
    Page(canvas);
    engine::GameObject* popup = engine::GameObject::Create("Popup", canvas);
    popup->AddComponent<engine::RectTransform>()->StretchToParent();
    ViewWidgets::BlurredBackdrop(popup);
    ViewWidgets::Card(engine::GameObject::Create("Card", popup), {0.5f, 0.5f}, {0, 0}, {700, 600});
    // The popup is built in both cases and only switched here, so the two runs share the same
    // setup. Their difference covers the card as well as the blur.
    popup->SetActive(blurred);
    engine.RunFrames(1);
    auto renderer = engine::RenderSystem::CreateOffscreen(900, 1950, device);
    state.SetLabel(renderer->RendererName());
    renderer->Draw(engine);
    for (auto _ : state) {
        // Nothing in the scene changes between draws, so this measures repeating a still picture.
        renderer->Draw(engine);
        benchmark::DoNotOptimize(renderer->ReadPixels().rgba.data());
    }
}
} // namespace

static void BM_StarrySkySoftware(benchmark::State& s) { StarrySkyFrame(s, Device::Software); }
static void BM_StarrySkyAccelerated(benchmark::State& s) { StarrySkyFrame(s, Device::Accelerated); }
static void BM_PageWithoutPopupSoftware(benchmark::State& s) { BlurFrame(s, Device::Software, false); }
static void BM_PopupBlurSoftware(benchmark::State& s) { BlurFrame(s, Device::Software, true); }
static void BM_PageWithoutPopupAccelerated(benchmark::State& s) { BlurFrame(s, Device::Accelerated, false); }
static void BM_PopupBlurAccelerated(benchmark::State& s) { BlurFrame(s, Device::Accelerated, true); }
BENCHMARK(BM_StarrySkySoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StarrySkyAccelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageWithoutPopupSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupBlurSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageWithoutPopupAccelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupBlurAccelerated)->Unit(benchmark::kMillisecond);
