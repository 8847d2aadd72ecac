// The play scene: loaded additively by its key, it holds a working level run that plays a
// shipped board with the shipped cell sprites.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "board/BoardAssetReader.h"
#include "board/GridNodeGO.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/PlayScene.h"

namespace {

// Registers the scene under its key, loads it additively and steps frames until its root can be
// found, then takes the level run from the singleton. A board file is loaded into that run, and
// two queued taps, one on a piece and one on its landing cell, play the single winning jump.
TEST(PlaySceneTest, LoadsByKeyAndPlaysAWinningJump) {
    RegisterPlayScene();
    ASSERT_TRUE(engine::SceneManager::IsRegistered(std::string(PlayScene::kKey)));
    engine::Engine engine;
    auto load = engine.Scenes().LoadSceneAsync(std::string(PlayScene::kKey), engine::LoadSceneMode::Additive);
    ASSERT_TRUE(engine.RunUntil([&] { return engine.Scenes().FindByKey(std::string(PlayScene::kKey)) != nullptr; }, 10));
    engine.Step();
    LevelRunManager* run = LevelRunManager::Instance();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->GridParent.Get(), nullptr);
    EXPECT_EQ(run->GridParent->Name(), "GridParent");

    int wins = 0;
    run->WinHook.Add([&] { ++wins; });
    const GridGraph graph = BoardAssetReader::LoadGridGraph("boards/examples/two_pieces.json");
    run->LoadGridGraph(graph);
    engine.Step();
    ASSERT_EQ(run->GrideNodeList().size(), 9u);
    EXPECT_EQ(run->RemainingCount(), 2u);
    // Cells are looked up by position. The piece at {0, 1} can reach only {2, 1}, two columns
    // along the same row, so the landing list has one entry.
    GridNodeGO* piece = run->GridNodePosDict().at({0, 1});
    ASSERT_NE(piece->mSpriteRenderer->sprite, nullptr) << "cells draw with the shipped sprites";

    engine.GetInput().QueueTapObject(&piece->gameObject());
    engine.RunFrames(2);
    ASSERT_EQ(run->CanArriveNodes().size(), 1u);
    EXPECT_EQ(run->CanArriveNodes()[0]->Position, (NodePosition{2, 1}));
    engine.GetInput().QueueTapObject(&run->GridNodePosDict().at({2, 1})->gameObject());
    engine.RunFrames(2);
    // The run must still be busy here, or the wait below would end at once and prove nothing about
    // the jump finishing.
    EXPECT_TRUE(run->Busy);
    ASSERT_TRUE(engine.RunUntil([&] { return !run->Busy; }, 60));
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(run->RemainingCount(), 1u);
    engine.Step();
}

} // namespace
