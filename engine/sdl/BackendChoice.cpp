// Choosing between the window and the headless backend.
// SPDX-License-Identifier: MIT
#include "engine/sdl/BackendChoice.h"

#include <utility>

#include "engine/PlatformLog.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlRuntime.h"

namespace engine {

// Builds the backend a program runs on, falling back from a window to headless when no display is
// available. The result owns the backend through its base interface and also fills either the
// headless or the window pointer, for callers that need the concrete type.
BackendChoice BackendChoice::Make(bool headless, SdlBackend::Options window, int headlessWidth, int headlessHeight) {
    // Comes before Available(), which already brings up SDL's video.
    if (!headless && !window.windowClass.empty()) SdlRuntime::SetWindowClass(window.windowClass);
    if (!headless && !SdlBackend::Available()) {
        PlatformLog::Warning("no display to open a window on: running headless");
        headless = true;
    }
    BackendChoice choice;
    if (headless) {
        Screen::SetSize(headlessWidth, headlessHeight);
        auto b = std::make_unique<HeadlessBackend>();
        // Taken before the move empties b; it stays valid as long as choice.backend keeps the
        // object.
        choice.headless = b.get();
        choice.backend = std::move(b);
    } else {
        auto b = SdlBackend::Create(std::move(window));
        choice.window = b.get();
        choice.backend = std::move(b);
    }
    return choice;
}

} // namespace engine
