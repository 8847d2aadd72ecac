// The hint record of one chapter.
#include "save/ChapterTipData.h"

namespace Tovrin::Core {

ChapterTipData::ChapterTipData() = default;

ChapterTipData::ChapterTipData(const ChapterTipData& rOther) : LevelTipDataDict(rOther.LevelTipDataDict) {}

} // namespace Tovrin::Core
