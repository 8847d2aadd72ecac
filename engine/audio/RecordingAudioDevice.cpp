// The silent recording device.
// SPDX-License-Identifier: MIT
#include "engine/audio/RecordingAudioDevice.h"

namespace engine {

// Keeps a growing log of playbacks, in which a source's newest entry alone decides whether it is
// sounding: Open searches backwards and returns it unless it has a stop time.
RecordingAudioDevice::Playback* RecordingAudioDevice::Open(std::uint64_t source) {
    for (auto it = mPlaybacks.rbegin(); it != mPlaybacks.rend(); ++it)
        if (it->source == source) return it->stopTime ? nullptr : &*it;
    return nullptr;
}

const RecordingAudioDevice::Playback* RecordingAudioDevice::Open(std::uint64_t source) const {
    return const_cast<RecordingAudioDevice*>(this)->Open(source);
}

void RecordingAudioDevice::Play(const AudioPlayRequest& request) {
    if (!request.clip) return;
    // Closes the source's open entry before adding the next: "a" played at 1 and "b" at 3 leave
    // "a" stopped at 3 and "b" open.
    Stop(request.source, request.time);
    mPlaybacks.push_back({request.source, request.sourceName, request.clip.Key(), request.loop, request.time, {}});
}

void RecordingAudioDevice::Stop(std::uint64_t source, double time) {
    if (Playback* open = Open(source)) open->stopTime = time;
}

bool RecordingAudioDevice::IsPlaying(std::uint64_t source) const { return Open(source) != nullptr; }

std::optional<std::string> RecordingAudioDevice::NowPlaying(std::uint64_t source) const {
    if (const Playback* open = Open(source)) return open->clip;
    return std::nullopt;
}

} // namespace engine
