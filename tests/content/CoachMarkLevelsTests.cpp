// The coach marks on the shipped chapters: played in order, each idea is first taught on the
// level that brings it in (the first jump and the hint button on 1-1 and 1-2, an obstacle on
// 1-6, a piece with two pips on 2-1, hidden cells on 3-1), one mark per level at its start.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "save/CoachMarksFile.h"
#include "scenes/CoachGuide.h"
#include "tests/content/ShippedContent.h"

namespace {

TEST(CoachMarkLevels, EachIdeaIsTaughtOnTheLevelThatBringsItIn) {
    Tovrin::Core::CoachMarksFile shown;
    shown.WritesEnabled = false;
    std::map<std::string, std::string> taughtOn;
    for (const ShippedContent::Level& level : ShippedContent::Levels()) {
        const GridGraph& board = ShippedContent::Board(level);
        const bool hasHint = board.RecordChessPlan != nullptr || !board.RecordChessPlanKey.empty();
        // A level's start shows one mark; on these boards the first jump of 1-1 already wins.
        if (const auto idea = CoachGuide::FirstToTeach(board, hasHint, shown)) {
            taughtOn[CoachGuide::Name(*idea)] =
                std::to_string(level.ChapterIndex + 1) + "-" + std::to_string(level.LevelIndex + 1);
            shown.Remember(CoachGuide::Name(*idea));
        }
    }
    const std::map<std::string, std::string> expected{
        {"jump", "1-1"}, {"hint", "1-2"}, {"obstacle", "1-6"}, {"pips", "2-1"}, {"hidden", "3-1"}};
    EXPECT_EQ(taughtOn, expected);
}

} // namespace
