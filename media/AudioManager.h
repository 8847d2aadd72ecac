// Plays the game's sound effects by kind and one looping music clip, under two player switches.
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

    // Builds the kind map from the table, takes both switches from the current user's saved
    // settings, makes the music source loop and forgets any music state. The save data must be
    // loaded (the save system's error otherwise).
    void Initialize();

    // Sounds the kind's clip on the effect source, cutting off the effect still sounding.
    // Nothing when effects are off or the kind has no row. Fits the level run's sound hook.
    void PlaySoundEffect(SEType rType);

    // Starts the clip looping unless it is absent, music is off, or music already plays (even
    // another clip): a chapter's music keeps playing across its levels until StopBGM.
    void PlayBGM(const engine::AudioClip& rAudioClip);
    // Stops the music, whether or not it was playing.
    void StopBGM();

    bool IsBGMPlaying() const { return mIsBGMPlaying; }

protected:
    // When created: registers as the instance, then answers the level run's sound requests.
    void Awake() override;
    // When destroyed: the level run's requests go unanswered again.
    void OnDestroy() override;

private:
    std::unordered_map<SEType, SoundEffect> mSETypeDict;
    engine::Ref<engine::AudioSource> mSEAudioSource;
    engine::Ref<engine::AudioSource> mBGMAudioSource;
    bool mIsBGMPlaying = false;
};
