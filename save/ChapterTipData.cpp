// The hint record of one chapter.
// SPDX-License-Identifier: MIT
#include "save/ChapterTipData.h"

namespace Tovrin::Core {

ChapterTipData::ChapterTipData() = default;

ChapterTipData::ChapterTipData(const ChapterTipData& rOther) : LevelTipDataDict(rOther.LevelTipDataDict) {}

} // namespace Tovrin::Core
