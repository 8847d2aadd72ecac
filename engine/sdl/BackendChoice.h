// The backend an executable runs on: a window when one is asked for and a display is there,
// else headless at a given screen size.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/HeadlessBackend.h"
#include "engine/IBackend.h"
#include "engine/sdl/SdlBackend.h"

namespace engine {

class BackendChoice {
public:
    // A window from `window` unless `headless` is asked for or no display can show one (said
    // once in the log); headless runs get a screen of headlessWidth x headlessHeight.
    static BackendChoice Make(bool headless, SdlBackend::Options window, int headlessWidth, int headlessHeight);

    std::unique_ptr<IBackend> backend;
    HeadlessBackend* headless = nullptr; // the chosen backend, when headless
    SdlBackend* window = nullptr;        // the chosen backend, when a window
};

} // namespace engine
