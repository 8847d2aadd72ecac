// The level sequence of the game without menus: a win opens the next level after a pause.
#include <gtest/gtest.h>

#include "apps/quorbel/LevelSequence.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "scenes/BoardOpener.h"

namespace {

TEST(LevelSequence, AWinOpensTheNextLevelAndTheCatalogueListsEveryLevel) {
    engine::Engine engine;
    std::vector<LevelSequence::Level> levels = LevelSequence::CatalogueLevels("chapters/catalogue.json");
    ASSERT_EQ(levels.size(), 60u);
    EXPECT_EQ(levels.front().board, "boards/c1/level01.json");
    EXPECT_EQ(levels.front().music, "audio/music/chapter1.ogg");
    LevelSequence* sequence = LevelSequence::Begin(engine, {{"boards/examples/two_pieces.json", ""}, levels.front()});
    // two_pieces: the piece at (0, 1) jumps over (1, 1) to (2, 1) and wins.
    LevelRunManager* run = LevelRunManager::Instance();
    ASSERT_NE(run, nullptr);
    engine.GetInput().QueueTapObject(BoardOpener::Cell({0, 1}));
    engine.RunFrames(2);
    engine.GetInput().QueueTapObject(BoardOpener::Cell({2, 1}));
    ASSERT_TRUE(engine.RunUntil([&] { return run->RemainingCount() == 1 && !run->Busy; }, 120));
    EXPECT_EQ(sequence->CurrentIndex(), 0u);
    ASSERT_TRUE(engine.RunUntil([&] { return sequence->CurrentIndex() == 1; }, 200));
    EXPECT_EQ(run->GetGridGraph()->AssetKey, levels.front().board);
}

} // namespace
