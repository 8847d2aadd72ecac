// The silent device of headless runs and tests: plays nothing, records what would have played.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/IAudioDevice.h"

namespace engine {

class RecordingAudioDevice : public IAudioDevice {
public:
    // One clip started on a source; stopTime is set once it was stopped or cut off.
    struct Playback {
        std::uint64_t source = 0;
        std::string sourceName;
        std::string clip;
        bool loop = false;
        double startTime = 0.0;
        std::optional<double> stopTime;
    };

    void Play(const AudioPlayRequest& request) override;
    void Stop(std::uint64_t source, double time) override;
    // Clip lengths are not known here, so a clip counts as sounding until stopped or replaced.
    bool IsPlaying(std::uint64_t source) const override;
    void SetVolume(std::uint64_t, float) override {}
    void ReleaseSource(std::uint64_t source, double time) override { Stop(source, time); }
    std::string Description() const override { return "silent recording device"; }

    // Everything played so far, in order.
    const std::vector<Playback>& Playbacks() const { return mPlaybacks; }
    // The clip key the source is sounding now, if any.
    std::optional<std::string> NowPlaying(std::uint64_t source) const;
    void Clear() { mPlaybacks.clear(); }

private:
    Playback* Open(std::uint64_t source);
    const Playback* Open(std::uint64_t source) const;

    std::vector<Playback> mPlaybacks;
};

} // namespace engine
