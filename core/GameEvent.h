// The game's event numbers and the arguments each carries (positions from 0).
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace Tovrin::Core {

struct GameEvent {
    // A board cell was pressed (a piece, or an empty cell marked reachable).
    // 0: the cell (GridNode*); 1: its behaviour state (RunNodeHandler::RunNodeBehaviour).
    // Raised by the cell, bound by LevelRunManager.
    static constexpr std::int64_t kEventNodePressDown = 100001;
    // A board cell was released; arguments as kEventNodePressDown.
    static constexpr std::int64_t kEventNodePressUp = 100002;
    // Reserved: nothing raises or binds it.
    static constexpr std::int64_t kEventRunNodeBehaviour = 200001;
    // A chapter item became the selected chapter.
    // 0: the pressed ChapterItem*; 1: the index of the chapter current before (int32).
    // Bound by LevelSelectView.
    static constexpr std::int64_t kEventChapterSeleted = 300001;
    // A level has loaded and is about to become playable, right after kEventLevelName.
    // No arguments. Bound by GamePlayView.
    static constexpr std::int64_t kEventGoNextLevel = 300002;
    // 0: the level's label "<chapter>-<level>", both counted from 1 (string);
    // 1: the chapter's icon (sprite pointer). Bound by GamePlayView.
    static constexpr std::int64_t kEventLevelName = 400001;
    // 0: true when a jump starts to execute, false when its effects have ended (bool).
    // Raised by the elimination command, bound by GamePlayView (its input mask).
    static constexpr std::int64_t kEventGamePlayMask = 400002;
};

} // namespace Tovrin::Core
