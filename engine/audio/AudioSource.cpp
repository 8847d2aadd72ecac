// An audio source component.
// SPDX-License-Identifier: MIT
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlatformLog.h"
#include "engine/Routine.h"
#include "engine/RoutineWaits.h"
#include "engine/audio/Audio.h"

namespace engine {

namespace {

double Now() {
    Engine* e = Engine::TryCurrent();
    return e ? e->Time() : 0.0;
}

bool Arriving(const AudioClip& clip) {
    Engine* e = Engine::TryCurrent();
    return e != nullptr && e->Backend().IsFileArriving(clip.Key());
}

// Built outside the routine: g++ mishandles lambdas that capture a coroutine's locals.
WaitUntil Arrived(AudioClip clip) {
    return WaitUntil{[clip] { return !Arriving(clip); }};
}

} // namespace

AudioSource::AudioSource() : mId(Audio::NewSourceId()) {}

void AudioSource::Play() { PlayClip(clip); }

void AudioSource::PlayClip(const AudioClip& played) {
    if (!played || !IsActiveAndEnabled()) return;
    if (mIsWaiting) {
        StopCoroutine(mWaiting);
        mIsWaiting = false;
    }
    if (Arriving(played)) {
        // What played before stops now, as it would for the new clip.
        Audio::Device().Stop(mId, Now());
        PlatformLog::Info("audio: '" + played.Key() + "' starts once its file has arrived");
        mIsWaiting = true;
        mWaiting = StartCoroutine(PlayWhenArrived(played));
        return;
    }
    Audio::Device().Play({mId, gameObject().Name(), played, loop, streamed, std::clamp(volume, 0.0f, 1.0f), Now()});
}

Routine AudioSource::PlayWhenArrived(AudioClip waited) {
    co_await Arrived(waited);
    mIsWaiting = false;
    PlayClip(waited);
}

void AudioSource::Stop() {
    if (mIsWaiting) {
        StopCoroutine(mWaiting);
        mIsWaiting = false;
    }
    Audio::Device().Stop(mId, Now());
}

bool AudioSource::IsPlaying() const { return mIsWaiting || Audio::Device().IsPlaying(mId); }

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    Audio::Device().SetVolume(mId, volume);
}

// A disabled source falls silent, as a source on a deactivated object would.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Audio::Device().ReleaseSource(mId, Now()); }

} // namespace engine
