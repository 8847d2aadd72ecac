// The hint record of one level in the current save slot.
#include "hints/TipRecord.h"

#include "save/GameSaveSystem.h"

using Tovrin::Core::GameSaveSystem;

std::int32_t TipRecord::UnlockedNum() const {
    GameSaveSystem& save = GameSaveSystem::Instance();
    if (!save.Document()) return -1;
    return save.UserSlotData().TipData.GetLevelTipUnlockedNum(ChapterIndex, LevelIndex);
}

void TipRecord::Unlock() const {
    GameSaveSystem::Instance().UserSlotData().TipData.UnlockLevelTip(ChapterIndex, LevelIndex);
}
