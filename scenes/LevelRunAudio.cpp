// The wiring of the level run's sound hook to the audio manager's effects.
// SPDX-License-Identifier: MIT
#include "scenes/LevelRunAudio.h"

#include "board/LevelRunManager.h"
#include "board/LevelRunSound.h"
#include "engine/GameObject.h"
#include "media/AudioManager.h"
#include "media/SEType.h"

// Passes a run's sound requests to the audio manager by casting the kind's number straight to
// SEType, so the numbers must match; only Eliminate and Selected are checked here, and a new kind
// needs its own check.
static_assert(static_cast<int>(LevelRunSound::Eliminate) == static_cast<int>(SEType::Eliminate) &&
                  static_cast<int>(LevelRunSound::Selected) == static_cast<int>(SEType::Selected),
              "the level run's sound kinds must keep the effect kinds' numbers");

// Stores the run and the hook's token for OnDestroy; the listener captures nothing, so it holds no
// pointer to the component.
LevelRunAudio& LevelRunAudio::Attach(LevelRunManager& rRun) {
    auto* wiring = rRun.gameObject().AddComponent<LevelRunAudio>();
    wiring->mRun = &rRun;
    wiring->mToken = rRun.SoundHook.Add([](LevelRunSound kind) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(static_cast<SEType>(kind));
    });
    return *wiring;
}

void LevelRunAudio::OnDestroy() {
    if (LevelRunManager* run = mRun.Get()) run->SoundHook.Remove(mToken);
}
