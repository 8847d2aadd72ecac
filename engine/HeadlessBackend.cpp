// The headless backend's drawing: a software renderer made on the first screenshot.
// SPDX-License-Identifier: MIT
#include "engine/HeadlessBackend.h"

#include "engine/Engine.h"
#include "engine/PlatformLog.h"
#include "engine/render/HitTester.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

HeadlessBackend::HeadlessBackend(double step) : mStep(step) {}
HeadlessBackend::~HeadlessBackend() = default;

// Input takes a press as hitting nothing until it has a hit tester.
void HeadlessBackend::Start(Engine& engine) { HitTester::Install(engine.GetInput()); }

RenderSystem& HeadlessBackend::Renderer() {
    // A new picture when the screen size changed since the last one.
    if (!mRenderer || mWidth != Screen::Width() || mHeight != Screen::Height()) {
        // Frees the old renderer first, so the two never exist together. If creating the new one
        // throws, mRenderer stays null and the next call tries again, although the size is already
        // stored.
        mRenderer.reset();
        mWidth = Screen::Width();
        mHeight = Screen::Height();
        mRenderer = RenderSystem::CreateOffscreen(mWidth, mHeight, RenderSystem::Device::Software);
    }
    return *mRenderer;
}

PixelBuffer HeadlessBackend::Capture(Engine& engine) {
    // The reference holds only until a later call sees a changed Screen size and replaces the
    // renderer.
    RenderSystem& r = Renderer();
    r.Draw(engine);
    return r.ReadPixels();
}

void HeadlessBackend::SaveScreenshot(Engine& engine, const std::filesystem::path& file) {
    RenderSystem& r = Renderer();
    r.Draw(engine);
    r.SavePng(file);
}

void HeadlessBackend::Present(Engine& engine) {
    if (mScreenshot.empty()) return;
    std::filesystem::path file = std::move(mScreenshot);
    // A moved-from path has an unspecified value, so it is emptied explicitly. This happens before
    // drawing, so a failed screenshot is logged once and not tried again on the next frame.
    mScreenshot.clear();
    try {
        SaveScreenshot(engine, file);
    } catch (const std::exception& e) {
        PlatformLog::Error(e.what());
    }
}

} // namespace engine
