// The document changes of the crash test, shared by the saving child and the test that checks it.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "save/GameSaveData.h"

namespace Tovrin::Core::Testing {

// Step k of the child's loop. After steps 1..k the document is fully determined by k, and
// Setting1 holds k, so a file can be checked against the document of its own step.
inline void ApplySaveCrashStep(GameSaveData& rData, int k) {
    UserData& user = *rData.UserDataDict.at("Default_UserName");
    UserSlotData& slot = *user.UserSlotDataDict.at(0);
    user.UserSettingData.Setting1 = k;
    user.UserSettingData.PermitSound = k % 2 == 0;
    slot.PlayerGlobalData.PlayerName = "player " + std::to_string(k) + std::string(static_cast<std::size_t>(k % 300), 'x');
    slot.PlayerGlobalData.UnLockChapter(k / 40);
    slot.TipData.UnlockLevelTip(k % 10, (k / 10) % 20);
}

} // namespace Tovrin::Core::Testing
