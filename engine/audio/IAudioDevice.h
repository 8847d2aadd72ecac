// The audio seam: plays clips on numbered sources; a real mixer or a silent recorder.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioPlayRequest.h"

namespace engine {

// Main thread only. Each source plays at most one clip: playing a clip on a source cuts off
// whatever that source was playing.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    virtual void Play(const AudioPlayRequest& request) = 0;
    // Stops the source; harmless when it plays nothing. time is the game time of the call.
    virtual void Stop(std::uint64_t source, double time) = 0;
    virtual bool IsPlaying(std::uint64_t source) const = 0;
    virtual void SetVolume(std::uint64_t source, float volume) = 0;
    // The source is gone: stop it and forget it.
    virtual void ReleaseSource(std::uint64_t source, double time) = 0;

    // A short description for the platform log ("SDL mixer on pulseaudio", "recording").
    virtual std::string Description() const = 0;
};

} // namespace engine
