// The audio manager: sound table, effect and music sources, and the two switches.
#include "media/AudioManager.h"

#include "board/LevelRunManager.h"
#include "save/GameSaveSystem.h"

static_assert(static_cast<int>(LevelRunSound::Eliminate) == static_cast<int>(SEType::Eliminate) &&
                  static_cast<int>(LevelRunSound::Selected) == static_cast<int>(SEType::Selected),
              "the level run's sound kinds must keep the effect kinds' numbers");

void AudioManager::Awake() {
    SingletonMono<AudioManager>::Awake();
    if (Instance() != this) return;
    LevelRunManager::SoundHook = [](LevelRunSound kind) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(static_cast<SEType>(kind));
    };
}

void AudioManager::OnDestroy() {
    if (Instance() == this) LevelRunManager::SoundHook = nullptr;
}

void AudioManager::SetAudioSources(engine::AudioSource* rSEAudioSource, engine::AudioSource* rBGMAudioSource) {
    mSEAudioSource = rSEAudioSource;
    mBGMAudioSource = rBGMAudioSource;
    // Music is decoded while it plays; effects are short and held in memory.
    if (rBGMAudioSource) rBGMAudioSource->streamed = true;
}

void AudioManager::Initialize() {
    mSETypeDict.clear();
    for (const SoundEffect& row : sources) mSETypeDict.insert_or_assign(row.Type, row);

    const auto& settings = Tovrin::Core::GameSaveSystem::Instance().UserData().UserSettingData;
    PermitSoundEffect = settings.PermitSound;
    PermitBGM = settings.PermitBGM;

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
