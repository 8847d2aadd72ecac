// A user's settings: sound effects, music and story texts.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace Tovrin::Core {

class UserSettingData {
public:
    UserSettingData();
    UserSettingData(const UserSettingData& rOther);
    UserSettingData& operator=(const UserSettingData& rOther) = default;

    std::int32_t Setting1 = 0;  // kept in the file; the game neither reads nor changes it
    bool PermitSound = true;    // sound effects allowed
    bool PermitBGM = true;      // music allowed
    bool PermitStory = false;   // story texts shown; a new player starts without them
};

} // namespace Tovrin::Core
