// A real window with the default renderer (hardware where there is one), the real clock, and
// window and input events turned into the engine's input. Closing the window quits. Overlays
// (debug layers) see events first and draw over the scene.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "engine/IBackend.h"

namespace engine {

class IOverlay;
class RenderSystem;

class SdlBackend : public IBackend {
public:
    struct Options {
        std::string title = "Quorbel";
        int width = 0, height = 0; // 0: about half the 900 x 1950 design size, fitted to the desktop
        // The window's class (WM_CLASS on X11, the app id on Wayland): the desktop file's
        // StartupWMClass, so the task bar shows the window under its menu entry. Empty: SDL's
        // default, the executable's name.
        std::string windowClass = {};
        // The asset key of the window's icon (SVG or PNG); empty: none.
        std::string iconAsset = {};
    };
    explicit SdlBackend(Options options);
    // The window backend of the platform this is built for (the browser's paces and loops
    // through the page).
    static std::unique_ptr<SdlBackend> Create(Options options);
    ~SdlBackend() override;

    void Start(Engine& engine) override;
    void Shutdown(Engine& engine) override;
    double NowSeconds() override;
    double FrameDelta(double realDelta) override;
    bool PollEvents(Input& input) override;
    void Present(Engine& engine) override;
    void Pace(Engine& engine, double frameStartSeconds, int targetFrameRate) override;
    bool IsHeadless() const override { return false; }
    // The desktop's clipboard.
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;

    // Overlays see platform events before the game, the last added first, and draw over the
    // scene in the order they were added. The backend does not own them; one added twice is
    // there once. Safe to call from an overlay's own calls.
    void AddOverlay(IOverlay& overlay);
    void RemoveOverlay(IOverlay& overlay);

    // Writes the game's picture of the last frame (without overlays) as a PNG; throws
    // std::runtime_error on failure.
    void SaveScreenshot(const std::string& file) const;
    // The same with the overlays drawn over the game, as the window shows it.
    void SaveWindowScreenshot(const std::string& file) const;
    std::string RendererName() const;

    // The window size for a desktop of the given usable size: portrait, the design aspect,
    // about half the design size, never more than 90 % of the desktop.
    static void FitWindow(int desktopW, int desktopH, int& width, int& height);
    // Whether a window can be opened here (a display and a video driver).
    static bool Available();

    struct Impl;

private:
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine
