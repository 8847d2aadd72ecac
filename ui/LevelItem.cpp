// The level entry: its number, its look and its press.
// SPDX-License-Identifier: MIT
#include "ui/LevelItem.h"

#include <string>

// Shows one level's number, status tile and win mark, and routes its press by status. SetStatus
// and SetMark may come in either order, because both end in ShowMark, which combines the two
// stored values.
void LevelItem::SetLevelID(int levelId) {
    mLevelId = levelId;
    // Levels count from 0 but read from 1: level 0 shows "1".
    if (engine::TextLabel* label = levelIdText.Get()) label->SetText(std::to_string(levelId + 1));
}

void LevelItem::SetStatus(ItemStatus status) {
    mStatus = status;
    if (engine::GameObject* o = lockObj.Get()) o->SetActive(status == ItemStatus::locked);
    if (engine::GameObject* o = unlockObj.Get()) o->SetActive(status == ItemStatus::unlocked);
    if (engine::GameObject* o = unavailableObj.Get()) o->SetActive(status == ItemStatus::unavailable);
    // The number of a level that cannot be played fades with its tile.
    if (engine::TextLabel* label = levelIdText.Get()) label->color.a = status == ItemStatus::unavailable ? 0.4f : 1.0f;
    ShowMark();
}

void LevelItem::SetMark(Mark mark) {
    mMark = mark;
    ShowMark();
}

void LevelItem::ShowMark() {
    // A mark set on a locked or unavailable level is kept and appears once the status turns
    // unlocked.
    const bool open = mStatus == ItemStatus::unlocked;
    if (engine::GameObject* o = wonObj.Get()) o->SetActive(open && mMark == Mark::won);
    if (engine::GameObject* o = fewestObj.Get()) o->SetActive(open && mMark == Mark::fewest);
}

void LevelItem::LevelBtn_OnClick() {
    switch (mStatus) {
    case ItemStatus::locked: return;
    case ItemStatus::unavailable:
        if (ShowUnavailable) ShowUnavailable();
        return;
    case ItemStatus::unlocked:
        // Hands on the index from 0, not the number shown.
        if (ReadyPlayLevelByIndex) ReadyPlayLevelByIndex(mLevelId);
        return;
    }
}
