// Level lookup of a chapter, and which of its levels can be played.
// SPDX-License-Identifier: MIT
#include "flow/Chapter.h"

#include <stdexcept>

// Looks up a board by level index, returning a reference into GridGraphList. With 12 boards, 0 to
// 11 pass and -1 or 12 throws.
const GridGraph& Chapter::GetGridGraphByIndex(int nLevelIndex) const {
    if (nLevelIndex < 0 || static_cast<std::size_t>(nLevelIndex) >= GridGraphList.size())
        throw std::out_of_range("chapter \"" + AssetKey + "\" has no level " + std::to_string(nLevelIndex) + " (it has " +
                                std::to_string(GridGraphList.size()) + ")");
    return GridGraphList[static_cast<std::size_t>(nLevelIndex)];
}

bool Chapter::IsLevelPlayable(int nLevelIndex) const {
    return nLevelIndex >= 0 && static_cast<std::size_t>(nLevelIndex) < GridGraphList.size() &&
           !UnreadableLevels.count(nLevelIndex);
}
