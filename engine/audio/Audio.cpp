// The process-wide audio device.
// SPDX-License-Identifier: MIT
#include "engine/audio/Audio.h"

#include "engine/audio/RecordingAudioDevice.h"

namespace engine {

namespace {

// Holds the one installed device in a function-local static, created as a silent recorder on first
// use, so Device() has something to return before any setup.
std::unique_ptr<IAudioDevice>& Installed() {
    static std::unique_ptr<IAudioDevice> device = std::make_unique<RecordingAudioDevice>();
    return device;
}

} // namespace

IAudioDevice& Audio::Device() { return *Installed(); }

void Audio::SetDevice(std::unique_ptr<IAudioDevice> device) {
    Installed() = device ? std::move(device) : std::make_unique<RecordingAudioDevice>();
}

RecordingAudioDevice* Audio::Recording() { return dynamic_cast<RecordingAudioDevice*>(Installed().get()); }

// Ids start at 1, leaving 0 free to mean no source.
std::uint64_t Audio::NewSourceId() {
    static std::uint64_t next = 0;
    return ++next;
}

} // namespace engine
