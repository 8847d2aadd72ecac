// Starts the SDL libraries once per process, as each is first needed.
#pragma once

namespace engine {

class SdlRuntime {
public:
    // The core library (no subsystems) with the image decoders; throws on failure.
    static void EnsureCore();
    // Text rendering; throws on failure.
    static void EnsureText();
    // The video subsystem (windows); false when it cannot start.
    static bool EnsureVideo();
};

} // namespace engine
