// Plays the game's sound effects by kind and one looping music clip, under two player switches.
// SPDX-License-Identifier: MIT
#pragma once

#include <unordered_map>
#include <vector>

#include "core/SingletonMono.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "media/SEType.h"
#include "media/SoundEffect.h"

// Main thread only.
class AudioManager : public Tovrin::Core::SingletonMono<AudioManager> {
public:
    // The sound table, authored with the scene. When a kind occurs twice the later row wins.
    std::vector<SoundEffect> sources;

    bool PermitSoundEffect = true;
    bool PermitBGM = true;

    // The two sources, set when the scene is built: one for effects, one for music.
    void SetAudioSources(engine::AudioSource* rSEAudioSource, engine::AudioSource* rBGMAudioSource);

    // Builds the kind map from the table, takes both switches (the player's saved settings,
    // read by the caller), makes the music source loop and forgets any music state.
    void Initialize(bool bPermitSound, bool bPermitBGM);

    // Sounds the kind's clip on the effect source, cutting off the effect still sounding.
    // Nothing when effects are off or the kind has no row. The level run's sound requests
    // arrive here through the scene that wires the two together.
    void PlaySoundEffect(SEType rType);

    // Starts the clip looping unless it is absent, music is off, or music already plays (even
    // another clip): a chapter's music keeps playing across its levels until StopBGM.
    void PlayBGM(const engine::AudioClip& rAudioClip);
    // Stops the music, whether or not it was playing.
    void StopBGM();

    bool IsBGMPlaying() const { return mIsBGMPlaying; }

private:
    std::unordered_map<SEType, SoundEffect> mSETypeDict;
    engine::Ref<engine::AudioSource> mSEAudioSource;
    engine::Ref<engine::AudioSource> mBGMAudioSource;
    bool mIsBGMPlaying = false;
};
