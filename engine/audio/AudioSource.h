// A component that plays one clip at a time through the audio device: an effect or a music source.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();

    AudioClip clip;
    bool loop = false;
    bool streamed = false; // music: decoded while it plays
    float volume = 1.0f;

    // Starts clip from its beginning, cutting off what this source played. An absent clip,
    // or a source not active and enabled, plays nothing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float v);

    std::uint64_t Id() const { return mId; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::uint64_t mId;
};

} // namespace engine
