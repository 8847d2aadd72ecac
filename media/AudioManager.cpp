// The audio manager: sound table, effect and music sources, and the two switches.
// SPDX-License-Identifier: MIT
#include "media/AudioManager.h"

void AudioManager::SetAudioSources(engine::AudioSource* rSEAudioSource, engine::AudioSource* rBGMAudioSource) {
    mSEAudioSource = rSEAudioSource;
    mBGMAudioSource = rBGMAudioSource;
    // Music is decoded while it plays; effects are short and held in memory.
    if (rBGMAudioSource) rBGMAudioSource->streamed = true;
}

void AudioManager::Initialize(bool bPermitSound, bool bPermitBGM) {
    mSETypeDict.clear();
    for (const SoundEffect& row : sources) mSETypeDict.insert_or_assign(row.Type, row);

    PermitSoundEffect = bPermitSound;
    PermitBGM = bPermitBGM;

    if (auto* bgm = mBGMAudioSource.Get()) bgm->loop = true;
    mIsBGMPlaying = false;
}

void AudioManager::PlaySoundEffect(SEType rType) {
    if (!PermitSoundEffect) return;
    auto it = mSETypeDict.find(rType);
    if (it == mSETypeDict.end()) return;
    auto* se = mSEAudioSource.Get();
    if (!se) return;
    se->clip = it->second.Clip;
    se->Play();
}

void AudioManager::PlayBGM(const engine::AudioClip& rAudioClip) {
    if (!rAudioClip || !PermitBGM || mIsBGMPlaying) return;
    auto* bgm = mBGMAudioSource.Get();
    if (!bgm) return;
    bgm->clip = rAudioClip;
    bgm->Play();
    mIsBGMPlaying = true;
}

void AudioManager::StopBGM() {
    if (auto* bgm = mBGMAudioSource.Get()) bgm->Stop();
    mIsBGMPlaying = false;
}
