// No window, no sound device, no clock: every frame is a fixed step, run as fast as possible.
// It draws only when asked (a screenshot), with the software renderer into an offscreen picture,
// so the same frame gives the same pixels on every machine.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/IBackend.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

class RenderSystem;

class HeadlessBackend : public IBackend {
public:
    explicit HeadlessBackend(double step = 1.0 / 60.0);
    ~HeadlessBackend() override;

    void Start(Engine& engine) override;
    double NowSeconds() override { return mNow; }
    double FrameDelta(double) override {
        mNow += mStep; // simulated real time advances with the frames
        return mStep;
    }
    bool PollEvents(Input&) override { return true; }
    // Writes the screenshot asked for, if any.
    void Present(Engine& engine) override;
    void Pace(Engine&, double, int) override {}
    bool IsHeadless() const override { return true; }

    double Step() const { return mStep; }

    // Draws the current state of the engine now, at the Screen's size.
    PixelBuffer Capture(Engine& engine);
    // Draws at the end of the next frame and writes a PNG (errors go to the platform log).
    void RequestScreenshot(std::filesystem::path file) { mScreenshot = std::move(file); }
    // Draws now and writes a PNG; throws std::runtime_error naming the file on failure.
    void SaveScreenshot(Engine& engine, const std::filesystem::path& file);

    // Files still on their way, as the browser has them after start-up (for tests of the
    // waiting for them); FileArrived lands one.
    void SetArrivingFiles(std::set<std::string> assetKeys) { mArriving = std::move(assetKeys); }
    void FileArrived(const std::string& assetKey) { mArriving.erase(assetKey); }
    bool IsFileArriving(const std::string& assetKey) const override { return mArriving.count(assetKey) > 0; }

private:
    RenderSystem& Renderer();

    double mStep;
    double mNow = 0.0;
    std::filesystem::path mScreenshot;
    std::unique_ptr<RenderSystem> mRenderer;
    int mWidth = 0, mHeight = 0;
    std::set<std::string> mArriving;
};

} // namespace engine
