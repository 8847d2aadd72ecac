// Starts the SDL libraries once per process, as each is first needed.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

class SdlRuntime {
public:
    // The core library (no subsystems) with the image decoders; throws on failure.
    static void EnsureCore();
    // Text rendering; throws on failure.
    static void EnsureText();
    // The video subsystem (windows); false when it cannot start.
    static bool EnsureVideo();
    // The window class of every window; takes effect only before the video subsystem starts.
    // An SDL_VIDEO_X11_WMCLASS in the environment still wins.
    static void SetWindowClass(const std::string& name);
};

} // namespace engine
