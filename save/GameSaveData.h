// The save document: the game's name and version and its users by name.
// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>

#include "save/UserData.h"

namespace Tovrin::Core {

class GameSaveData {
public:
    // One new user, filed under its own UserName ("Default_UserName").
    GameSaveData();
    // A new user map holding the same user records as the source's.
    GameSaveData(const GameSaveData& rOther);
    GameSaveData& operator=(const GameSaveData& rOther) = default;

    // Files a new user of that name; false (and nothing changes) when the name is taken.
    // The new user's slot 0 has no level unlocked.
    bool AddNewUser(const std::string& rUserName);
    // Removes the user; false when there is none of that name.
    bool RemoveOldUser(const std::string& rUserName);

    std::string GameName = "Quorbel";
    std::string GameVersion = "V0-0";
    std::map<std::string, std::shared_ptr<UserData>> UserDataDict;
};

} // namespace Tovrin::Core
