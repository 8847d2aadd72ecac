// A save slot's progress: the unlocked chapters and the unlocked levels of each.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tovrin::Core {

class PlayerGlobalData {
public:
    PlayerGlobalData();
    // The level list is copied afresh.
    PlayerGlobalData(const PlayerGlobalData& rOther);
    PlayerGlobalData& operator=(const PlayerGlobalData& rOther) = default;

    // Unlocks every chapter up to nChapterIndex, each with its level 0 open. Never goes back.
    void UnLockChapter(std::int32_t nChapterIndex);
    // Raises the chapter's highest unlocked level to nLockLevelIndex; never lowers it.
    // Throws std::out_of_range for a chapter with no entry in the level list.
    void UnLockLevel(std::int32_t nChapterIndex, std::int32_t nLockLevelIndex);
    // The chapter's highest unlocked level; throws std::out_of_range like UnLockLevel.
    std::int32_t GetChapterUnlockLevel(std::int32_t nChapterIndex) const;

    // Element c is the highest unlocked level of chapter c; one element per unlocked chapter.
    std::vector<std::int32_t>& UnlockLevelList() { return mUnlockLevelList; }
    const std::vector<std::int32_t>& UnlockLevelList() const { return mUnlockLevelList; }

    std::string PlayerName = "DefaultPlayer"; // kept in the file, not shown anywhere
    std::int32_t UnlockChapterIndex = 0;      // chapters 0 to this value are unlocked

private:
    std::size_t LevelSlot(std::int32_t nChapterIndex) const;

    std::vector<std::int32_t> mUnlockLevelList;
};

} // namespace Tovrin::Core
