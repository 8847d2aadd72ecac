// A component that plays one clip at a time through the audio device: an effect or a music source.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/RoutineToken.h"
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
    // or a source not active and enabled, plays nothing. A clip whose file is still on its way
    // (the browser fetches later chapters' music after start-up) starts when it lands, unless
    // the source is stopped or plays something else first.
    void Play();
    void Stop();
    // True from Play on, also while the clip waits for its file.
    bool IsPlaying() const;
    void SetVolume(float v);

    std::uint64_t Id() const { return mId; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayClip(const AudioClip& played);
    // Plays the clip asked for once its file has landed.
    Routine PlayWhenArrived(AudioClip waited);

    std::uint64_t mId;
    RoutineToken mWaiting;
    bool mIsWaiting = false;
};

} // namespace engine
