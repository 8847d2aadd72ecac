// The browser's window backend: the SDL backend on the page's canvas, with the frame loop and
// its pacing handed to the browser (one frame per display refresh), the page's safe-area insets
// and touch-target size fed to the screen, the page's language kept to the game's, and the
// assets left out of the first download fetched by the page once the game runs.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/render/Rect.h"
#include "engine/sdl/SdlBackend.h"

namespace engine {

class WebBackend : public SdlBackend {
public:
    using SdlBackend::SdlBackend;

    void Start(Engine& engine) override;
    void Shutdown(Engine& engine) override;
    // The window's events, then the page's safe-area insets as they are now.
    bool PollEvents(Input& input) override;
    // The browser calls back once per display frame; blocking here would freeze the page.
    void Pace(Engine& engine, double frameStartSeconds, int targetFrameRate) override;
    // Hands the loop to the browser; does not return.
    void RunLoop(Engine& engine) override;
    // One of the late assets the page has not yet written into the file system.
    bool IsFileArriving(const std::string& assetKey) const override { return mArriving.count(assetKey) > 0; }
    // The page wrote the asset's file (called from the page, between frames).
    void FileArrived(const std::string& assetKey) { mArriving.erase(assetKey); }
    // The page's clipboard, written through the browser; reading it back would need the
    // player's leave, so the text last written is what is read.
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override { return mClipboard; }

private:
    // Reads the insets the page measured (CSS pixels) and gives the screen its safe area and
    // touch-target size in its own pixels; asks for a redraw when they changed.
    void UpdateSafeArea();

    Rect mSafeArea;
    float mTouchTarget = 0.0f;
    std::uint64_t mLocaleHandler = 0;
    bool mLocaleHandled = false;
    std::set<std::string> mArriving;
};

} // namespace engine
