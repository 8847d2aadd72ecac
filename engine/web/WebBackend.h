// The browser's window backend: the SDL backend on the page's canvas, with the frame loop and
// its pacing handed to the browser (one frame per display refresh).
#pragma once

#include "engine/sdl/SdlBackend.h"

namespace engine {

class WebBackend : public SdlBackend {
public:
    using SdlBackend::SdlBackend;

    // The browser calls back once per display frame; blocking here would freeze the page.
    void Pace(Engine& engine, double frameStartSeconds, int targetFrameRate) override;
    // Hands the loop to the browser; does not return.
    void RunLoop(Engine& engine) override;
};

} // namespace engine
