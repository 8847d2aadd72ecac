// The process-wide audio device that audio sources play through.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/IAudioDevice.h"

namespace engine {

class RecordingAudioDevice;

// Main thread only. Until a device is installed, a silent recording device is in use, so
// headless runs and tests need no setup.
class Audio {
public:
    static IAudioDevice& Device();
    // Installs a device (nullptr: a fresh recording device). Sounds of the old one stop.
    static void SetDevice(std::unique_ptr<IAudioDevice> device);
    // The installed device when it is a recording one, else nullptr.
    static RecordingAudioDevice* Recording();
    // A new source id, unique for the process.
    static std::uint64_t NewSourceId();
};

} // namespace engine
