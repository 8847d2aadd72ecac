// The hint record of one chapter: the highest unlocked hint step per level.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>

namespace Tovrin::Core {

class ChapterTipData {
public:
    ChapterTipData();
    // The level map is copied afresh.
    ChapterTipData(const ChapterTipData& rOther);
    ChapterTipData& operator=(const ChapterTipData& rOther) = default;

    // Level index -> highest unlocked hint step, counted from 0. A level without an entry has
    // no hint unlocked.
    std::map<std::int32_t, std::int32_t> LevelTipDataDict;
};

} // namespace Tovrin::Core
