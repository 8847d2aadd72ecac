// What an audio source asks the device to play: the clip, on which source, and how.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioPlayRequest {
    std::uint64_t source = 0;  // the source's id; one clip at a time per source
    std::string sourceName;    // for logs and recordings
    AudioClip clip;
    bool loop = false;
    bool streamed = false;     // decoded while playing (music) instead of held in memory
    float volume = 1.0f;       // 0..1
    double time = 0.0;         // game time of the request, for recordings
};

} // namespace engine
