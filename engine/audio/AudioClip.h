// A sound clip named by its asset key; a default-made clip is absent and plays nothing.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    AudioClip() = default;
    // Throws std::invalid_argument naming the key when it is not a valid asset key.
    explicit AudioClip(std::string key);

    bool IsPresent() const { return !mKey.empty(); }
    explicit operator bool() const { return IsPresent(); }
    const std::string& Key() const { return mKey; }

    friend bool operator==(const AudioClip&, const AudioClip&) = default;

private:
    std::string mKey;
};

} // namespace engine
