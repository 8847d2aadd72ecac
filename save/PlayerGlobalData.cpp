// A save slot's progress through chapters and levels.
// SPDX-License-Identifier: MIT
#include "save/PlayerGlobalData.h"

#include <stdexcept>

namespace Tovrin::Core {

// Keeps a slot's progress as the last unlocked chapter's index beside a list of levels indexed by
// chapter. Unlocking a chapter appends to the list and then moves the index, while reading or
// raising a level goes through LevelSlot, which checks the chapter against the list. Both
// unlocking methods only ever raise what is stored.
PlayerGlobalData::PlayerGlobalData() = default;

PlayerGlobalData::PlayerGlobalData(const PlayerGlobalData& rOther)
    : PlayerName(rOther.PlayerName), UnlockChapterIndex(rOther.UnlockChapterIndex),
      mUnlockLevelList(rOther.mUnlockLevelList) {}

void PlayerGlobalData::UnLockChapter(std::int32_t nChapterIndex) {
    // Past this test the difference is positive, so its cast to an unsigned count is sound.
    if (UnlockChapterIndex >= nChapterIndex) return;
    // In 64 bits: a stored index far below zero must not wrap the count round.
    const std::int64_t added = std::int64_t{nChapterIndex} - std::int64_t{UnlockChapterIndex};
    mUnlockLevelList.insert(mUnlockLevelList.end(), static_cast<std::size_t>(added), 0);
    // Set after the insert, so a failed allocation leaves the old index.
    UnlockChapterIndex = nChapterIndex;
}

void PlayerGlobalData::UnLockLevel(std::int32_t nChapterIndex, std::int32_t nLockLevelIndex) {
    std::int32_t& level = mUnlockLevelList[LevelSlot(nChapterIndex)];
    if (level < nLockLevelIndex) level = nLockLevelIndex;
}

std::int32_t PlayerGlobalData::GetChapterUnlockLevel(std::int32_t nChapterIndex) const {
    return mUnlockLevelList[LevelSlot(nChapterIndex)];
}

std::size_t PlayerGlobalData::LevelSlot(std::int32_t nChapterIndex) const {
    // With three entries, 0 to 2 pass and 3 throws.
    if (nChapterIndex < 0 || static_cast<std::size_t>(nChapterIndex) >= mUnlockLevelList.size()) {
        throw std::out_of_range("chapter " + std::to_string(nChapterIndex) +
                                " has no entry in the unlocked level list (it has " +
                                std::to_string(mUnlockLevelList.size()) + ")");
    }
    return static_cast<std::size_t>(nChapterIndex);
}

} // namespace Tovrin::Core
