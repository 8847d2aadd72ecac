// Draws a frame of the running engine: cameras (into the screen or their textures) with their
// sprites and world texts, then the canvases of views, then the toast. The drawing device stays
// behind this class, so nothing above the engine sees it.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PixelBuffer.h"

namespace engine {

class Engine;

class RenderSystem {
public:
    enum class Device {
        Software,    // CPU rasteriser on a surface: the same pixels on every machine
        Accelerated, // the default hardware renderer on a hidden window, software without one
    };

    // Draws into its own offscreen picture of width x height pixels.
    static std::unique_ptr<RenderSystem> CreateOffscreen(int width, int height, Device device);
    // Draws into a window's renderer (made and owned by the window backend).
    static std::unique_ptr<RenderSystem> ForNativeRenderer(void* nativeRenderer);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // One whole frame. The screen size is taken from Screen.
    void Draw(Engine& engine);
    // What the last frame drew (offscreen: the picture; window: the back buffer before showing).
    PixelBuffer ReadPixels() const;
    // Writes the last frame as a PNG; throws std::runtime_error naming the file on failure.
    void SavePng(const std::filesystem::path& file) const;
    // For a window: shows the drawn frame.
    void PresentToWindow();

    // One textured quad a frame drew in the world: the picture's pixel size, the part of it
    // (texture coordinates, 0 to 1) and where it went on the target. The benchmarks replay these
    // with plain SDL calls, as the floor a frame's cost is held against.
    struct DrawnQuad {
        std::uint64_t texture; // the same number for the same picture within one recording
        int textureWidth, textureHeight;
        float u0, v0, u1, v1;
        float x, y, w, h;
    };
    // Every later frame appends its world quads here (nullptr: stop recording).
    void RecordWorldQuads(std::vector<DrawnQuad>* out);

    std::string RendererName() const;
    bool IsSoftware() const;

    struct Impl;

private:
    explicit RenderSystem(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine
