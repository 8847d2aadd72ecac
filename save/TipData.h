// The hints unlocked in one save slot, per chapter and level.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "save/ChapterTipData.h"

namespace Tovrin::Core {

class TipData {
public:
    TipData();
    // A new map whose values are the same chapter records as the source's.
    TipData(const TipData& rOther);
    TipData& operator=(const TipData& rOther) = default;

    // -1 when the level has no hint unlocked, else the highest unlocked hint step (from 0).
    std::int32_t GetLevelTipUnlockedNum(std::int32_t chapter, std::int32_t level) const;
    // Unlocks one more hint: a level without an entry gets step 0, else its step goes up by 1.
    void UnlockLevelTip(std::int32_t chapter, std::int32_t level);
    // The developer button's form: a level without an entry starts at 20, else goes up by 1.
    void Test_UnlockLevelAllTip(std::int32_t chapter, std::int32_t level);

    // Chapter index -> that chapter's hint record. (The member name is the file's.)
    std::map<std::int32_t, std::shared_ptr<ChapterTipData>> ChatperTipDataDict;

private:
    void Unlock(std::int32_t chapter, std::int32_t level, std::int32_t nFirstValue);
};

} // namespace Tovrin::Core
