// One save slot of a user.
// SPDX-License-Identifier: MIT
#include "save/UserSlotData.h"

namespace Tovrin::Core {

UserSlotData::UserSlotData() = default;

UserSlotData::UserSlotData(const UserSlotData& rOther)
    : SlotID(rOther.SlotID), PlayerGlobalData(rOther.PlayerGlobalData), TipData(rOther.TipData) {}

} // namespace Tovrin::Core
