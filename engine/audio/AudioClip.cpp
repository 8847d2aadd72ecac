// A sound clip named by its asset key.
// SPDX-License-Identifier: MIT
#include "engine/audio/AudioClip.h"

#include <stdexcept>

#include "engine/AssetPaths.h"

namespace engine {

AudioClip::AudioClip(std::string key) : mKey(std::move(key)) {
    if (!AssetPaths::IsValidKey(mKey))
        throw std::invalid_argument("audio clip: '" + mKey + "' is not a valid asset key");
}

} // namespace engine
