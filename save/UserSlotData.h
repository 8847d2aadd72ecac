// One save slot of a user: its progress and its unlocked hints.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "save/PlayerGlobalData.h"
#include "save/TipData.h"

namespace Tovrin::Core {

class UserSlotData {
public:
    UserSlotData();
    // The progress and the hint record are copied afresh (the hint record's chapter map then
    // shares its chapter records with the source's, as TipData's copy does).
    UserSlotData(const UserSlotData& rOther);
    UserSlotData& operator=(const UserSlotData& rOther) = default;

    std::int32_t SlotID = 0;
    Tovrin::Core::PlayerGlobalData PlayerGlobalData;
    Tovrin::Core::TipData TipData;
};

} // namespace Tovrin::Core
