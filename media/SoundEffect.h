// One row of the sound table: which clip sounds for a kind of effect.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/AudioClip.h"
#include "media/SEType.h"

struct SoundEffect {
    SEType Type = SEType::Eliminate;
    engine::AudioClip Clip;
};
