// One user of the save document: settings and save slots by number.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "save/UserSettingData.h"
#include "save/UserSlotData.h"

namespace Tovrin::Core {

class UserData {
public:
    // "Default_UserName" with new settings and one new slot filed under its SlotID (0).
    UserData();
    // The settings are copied afresh; the slot map is a new map holding the same slot records.
    UserData(const UserData& rOther);
    UserData& operator=(const UserData& rOther) = default;

    std::string UserName = "Default_UserName";
    Tovrin::Core::UserSettingData UserSettingData;
    std::map<std::int32_t, std::shared_ptr<UserSlotData>> UserSlotDataDict;
};

} // namespace Tovrin::Core
