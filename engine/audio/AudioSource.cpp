// An audio source component.
// SPDX-License-Identifier: MIT
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/Audio.h"

namespace engine {

namespace {

double Now() {
    Engine* e = Engine::TryCurrent();
    return e ? e->Time() : 0.0;
}

} // namespace

AudioSource::AudioSource() : mId(Audio::NewSourceId()) {}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    Audio::Device().Play({mId, gameObject().Name(), clip, loop, streamed, std::clamp(volume, 0.0f, 1.0f), Now()});
}

void AudioSource::Stop() { Audio::Device().Stop(mId, Now()); }

bool AudioSource::IsPlaying() const { return Audio::Device().IsPlaying(mId); }

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    Audio::Device().SetVolume(mId, volume);
}

// A disabled source falls silent, as a source on a deactivated object would.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Audio::Device().ReleaseSource(mId, Now()); }

} // namespace engine
