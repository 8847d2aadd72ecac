// The real sound device: SDL mixer with one channel per effect source and its music stream.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/audio/IAudioDevice.h"

namespace engine {

// Opening never fails: without a sound device it falls back to SDL's dummy driver, and if even
// that cannot open it stays silent; either way the platform log says so once.
class SdlAudioDevice : public IAudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Streamed sources share the mixer's single music stream: the latest one to play owns it.
    void Play(const AudioPlayRequest& request) override;
    void Stop(std::uint64_t source, double time) override;
    bool IsPlaying(std::uint64_t source) const override;
    void SetVolume(std::uint64_t source, float volume) override;
    void ReleaseSource(std::uint64_t source, double time) override;
    std::string Description() const override;

    // False when no driver at all could be opened and nothing will sound.
    bool IsOpen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine
