// The shared setup of the hint tests: a headless engine, the routine host, a fresh save
// document in a temporary data folder, the replay board with the real cell template, and
// boards with recorded solutions made in memory.
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/GridGraph.h"
#include "core/CoroutineManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "hints/GraphTipManager.h"
#include "save/GameSaveSystem.h"
#include "scenes/TipScene.h"
#include "tests/support/TempDataFolder.h"

namespace hinttests {

// A board of `columns` x 2 cells whose solution has `steps` steps of `cells` cells each; cell i
// sits at (i % columns, i / columns), a piece of health 1.
inline GridGraph SolvedBoard(int steps, int cells, std::string key = "boards/test/a.json", int columns = 10) {
    GridGraph board;
    board.Column = columns;
    board.Row = (cells + columns - 1) / columns;
    board.AssetKey = std::move(key);
    board.RecordChessPlan = std::make_shared<RecordChess>();
    for (int s = 0; s < steps; ++s) {
        RecordPoint point;
        for (int i = 0; i < cells; ++i) {
            GridNode node;
            node.Position = {i % columns, i / columns};
            node.Status = GridStatus::Busy;
            point.gridNodes.push_back(node);
        }
        board.RecordChessPlan->recordPoints.push_back(point);
    }
    return board;
}

class TipFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& save = Tovrin::Core::GameSaveSystem::Instance();
        save.ResetForTests();
        engine::Task<void> load = save.Load();
        ASSERT_TRUE(testsupport::DrainUntilDone(load));
        Tovrin::Core::CoroutineManager::Instance().Initialize();

        engine::GameObject* top = engine::GameObject::Create("TipRoot");
        root = engine::GameObject::Create("Root", top);
        tips = top->AddComponent<GraphTipManager>();
        camera = engine::GameObject::Create("TipCamera", top)->AddComponent<engine::Camera>();
        tips->mTipCamera = camera;
        tips->Root = root;
        tips->TipNodeTemplate = TipScene::TipNodeTemplate();
        tips->ReadCurrentLevel = [] { return TipRecord{0, 0}; };
        tips->ReadCurrentGridGraph = [this]() -> const GridGraph* { return tips->GetGridGraph(); };
    }
    void TearDown() override {
        eng.Step();
        Tovrin::Core::GameSaveSystem::Instance().ResetForTests();
    }

    // The current level's hint record: n unlocks from none.
    static void UnlockTimes(int n) {
        for (int i = 0; i < n; ++i) TipRecord{0, 0}.Unlock();
    }
    engine::GameObject* Picture(int index) const { return root->Find("RedPoint_" + std::to_string(index)); }

    testsupport::TempDataFolder data;
    engine::Engine eng;
    engine::GameObject* root = nullptr;
    GraphTipManager* tips = nullptr;
    engine::Camera* camera = nullptr;
};

} // namespace hinttests
