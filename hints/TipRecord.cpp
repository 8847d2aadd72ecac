// The hint record of one level, in the save slot or kept for the run.
// SPDX-License-Identifier: MIT
#include "hints/TipRecord.h"

#include "save/GameSaveSystem.h"
#include "save/TipData.h"

using Tovrin::Core::GameSaveSystem;

std::int32_t TipRecord::UnlockedNum() const {
    if (RunOnly != nullptr) return RunOnly->GetLevelTipUnlockedNum(ChapterIndex, LevelIndex);
    GameSaveSystem& save = GameSaveSystem::Instance();
    if (!save.Document()) return -1;
    return save.UserSlotData().TipData.GetLevelTipUnlockedNum(ChapterIndex, LevelIndex);
}

void TipRecord::Unlock() const {
    if (RunOnly != nullptr) {
        RunOnly->UnlockLevelTip(ChapterIndex, LevelIndex);
        return;
    }
    GameSaveSystem::Instance().UserSlotData().TipData.UnlockLevelTip(ChapterIndex, LevelIndex);
}
