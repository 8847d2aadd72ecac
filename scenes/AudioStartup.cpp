// Reading the saved sound switches into the audio manager at start-up.
// SPDX-License-Identifier: MIT
#include "scenes/AudioStartup.h"

#include "media/AudioManager.h"
#include "save/GameSaveSystem.h"

void AudioStartup::Initialize(AudioManager& rAudio) {
    const auto& settings = Tovrin::Core::GameSaveSystem::Instance().UserData().UserSettingData;
    rAudio.Initialize(settings.PermitSound, settings.PermitBGM);
}
