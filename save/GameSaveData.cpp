// The save document.
// SPDX-License-Identifier: MIT
#include "save/GameSaveData.h"

namespace Tovrin::Core {

GameSaveData::GameSaveData() {
    auto user = std::make_shared<UserData>();
    // The cast alone moves nothing: the map node copies the key first, then takes over the
    // pointer.
    UserDataDict.emplace(user->UserName, std::move(user));
}

// Only the pointers are copied, so editing a user's record shows in both documents.
GameSaveData::GameSaveData(const GameSaveData& rOther)
    : GameName(rOther.GameName), GameVersion(rOther.GameVersion), UserDataDict(rOther.UserDataDict) {}

bool GameSaveData::AddNewUser(const std::string& rUserName) {
    // A name whose entry is null also counts as taken and stays null.
    if (UserDataDict.contains(rUserName)) return false;
    auto user = std::make_shared<UserData>();
    user->UserName = rUserName;
    UserDataDict.emplace(rUserName, std::move(user));
    return true;
}

bool GameSaveData::RemoveOldUser(const std::string& rUserName) { return UserDataDict.erase(rUserName) > 0; }

} // namespace Tovrin::Core
