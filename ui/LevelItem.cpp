// The level entry: its number, its look and its press.
#include "ui/LevelItem.h"

#include <string>

// Shows a zero-based level index as a number from 1, so index 0 reads "1", and hands the unchanged
// index to the start hook on a press.
void LevelItem::SetLevelID(int levelId) {
    mLevelId = levelId;
    if (engine::TextLabel* label = levelIdText.Get()) label->SetText(std::to_string(levelId + 1));
}

void LevelItem::SetStatus(ItemStatus status) {
    mStatus = status;
    if (engine::GameObject* o = lockObj.Get()) o->SetActive(status == ItemStatus::locked);
    if (engine::GameObject* o = unlockObj.Get()) o->SetActive(status == ItemStatus::unlocked);
}

void LevelItem::LevelBtn_OnClick() {
    // The locked look alone does not stop a press, so the status is checked here.
    if (mStatus == ItemStatus::locked) return;
    if (ReadyPlayLevelByIndex) ReadyPlayLevelByIndex(mLevelId);
}
