// One user of the save document.
// SPDX-License-Identifier: MIT
#include "save/UserData.h"

namespace Tovrin::Core {

UserData::UserData() {
    auto slot = std::make_shared<UserSlotData>();
    UserSlotDataDict.emplace(slot->SlotID, std::move(slot));
}

UserData::UserData(const UserData& rOther)
    : UserName(rOther.UserName), UserSettingData(rOther.UserSettingData),
      UserSlotDataDict(rOther.UserSlotDataDict) {}

} // namespace Tovrin::Core
