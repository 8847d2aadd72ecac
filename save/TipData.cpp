// The hints unlocked in one save slot.
// SPDX-License-Identifier: MIT
#include "save/TipData.h"

#include <limits>

namespace Tovrin::Core {

TipData::TipData() = default;

TipData::TipData(const TipData& rOther) : ChatperTipDataDict(rOther.ChatperTipDataDict) {}

std::int32_t TipData::GetLevelTipUnlockedNum(std::int32_t chapter, std::int32_t level) const {
    auto chapterIt = ChatperTipDataDict.find(chapter);
    if (chapterIt == ChatperTipDataDict.end() || !chapterIt->second) return -1;
    const auto& levels = chapterIt->second->LevelTipDataDict;
    auto levelIt = levels.find(level);
    return levelIt == levels.end() ? -1 : levelIt->second;
}

void TipData::UnlockLevelTip(std::int32_t chapter, std::int32_t level) { Unlock(chapter, level, 0); }

void TipData::Test_UnlockLevelAllTip(std::int32_t chapter, std::int32_t level) { Unlock(chapter, level, 20); }

void TipData::Unlock(std::int32_t chapter, std::int32_t level, std::int32_t nFirstValue) {
    auto& record = ChatperTipDataDict[chapter];
    if (!record) record = std::make_shared<ChapterTipData>();
    auto [it, added] = record->LevelTipDataDict.try_emplace(level, nFirstValue);
    // Readers compare the step with the level's hint count, so there is no upper limit; it
    // only stops at the largest value the file can hold instead of wrapping round.
    if (!added && it->second < std::numeric_limits<std::int32_t>::max()) ++it->second;
}

} // namespace Tovrin::Core
