// One cell made from the real cell template with tiny distinct sprites, in a headless engine.
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "board/GridInteractCtrl.h"
#include "board/GridNodeGO.h"
#include "board/LevelGridSO.h"
#include "board/RunNodeHandler.h"
#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "scenes/CellTemplate.h"

// Gives each test a cell built from the real template and already drawn once. SetUp makes it
// through MakeCell and looks up its components, so tests can use cell, handler, interact, main and
// label directly. Further cells from MakeCell use the same sprites and material through shared,
// whose initialiser reads settings and material, so those two must stay declared before it.
class CellFixture : public ::testing::Test {
protected:
    static std::shared_ptr<engine::Sprite> Dot(const char* name) {
        return std::make_shared<engine::Sprite>(engine::PixelBuffer(2, 2), 2.0f, name);
    }
    static std::shared_ptr<const LevelGridSO> Sprites() {
        auto settings = std::make_shared<LevelGridSO>();
        settings->NormalHasChessImg = Dot("piece");
        settings->EmptyImg = Dot("empty");
        settings->ObstacleImg = Dot("obstacle");
        settings->SelectImg = Dot("select");
        settings->CanArriveImg = Dot("canarrive");
        settings->TipImg = Dot("tip");
        return settings;
    }

    // A new cell showing `node` (kept by the fixture), redrawn as the level run would.
    engine::GameObject* MakeCell(GridNode node, const char* name = "(0, 0)") {
        // The node is copied to the heap, so growth of the vector leaves the cell's raw pointer to
        // it valid. Later changes must go through cell->NodeData, not the node passed in.
        nodes.push_back(std::make_unique<GridNode>(node));
        engine::GameObject* object = CellTemplate::Build(nullptr, *shared);
        object->SetName(name);
        auto* cell = object->GetComponent<GridNodeGO>();
        cell->NodeData = nodes.back().get();
        nodes.back()->GridNodeGO = cell;
        nodes.back()->Handler = cell->Handler;
        // Reload comes last, once cell and node point at each other, because the cell is drawn
        // from its node.
        cell->Reload();
        return object;
    }
    static GridNode Cell(GridStatus status, int health = 1) {
        GridNode node;
        node.Status = status;
        node.Health = health;
        return node;
    }

    void SetUp() override {
        object = MakeCell(Cell(GridStatus::Busy));
        cell = object->GetComponent<GridNodeGO>();
        handler = object->GetComponent<RunNodeHandler>();
        interact = object->GetComponent<GridInteractCtrl>();
        player.cell = cell;
        main = object->GetComponent<engine::SpriteRenderer>();
        label = object->Find("HealthLabel")->GetComponent<engine::WorldText>();
    }
    // The last frame runs while the nodes and sprites still exist, as the fixture's members are
    // destroyed only after TearDown.
    void TearDown() override { engine.Step(); }

    engine::Engine engine;
    std::shared_ptr<const LevelGridSO> settings = Sprites();
    std::shared_ptr<const engine::Material> material = CellTemplate::MakeEffectMaterial();
    std::shared_ptr<const CellTemplate::Shared> shared = CellTemplate::MakeShared(settings, material);
    std::vector<std::unique_ptr<GridNode>> nodes;
    engine::GameObject* object = nullptr;
    GridNodeGO* cell = nullptr;
    RunNodeHandler* handler = nullptr;
    GridInteractCtrl* interact = nullptr;
    // The cell's effect player, made the first time a test reaches for it (a cell makes it for
    // its first effect).
    struct PlayerHandle {
        GridNodeGO* cell = nullptr;
        // Using the arrow creates the player, so a test that expects a cell without one must ask
        // GetComponent itself.
        engine::AnimationPlayer* operator->() const {
            cell->MakeExtra(CellExtras::Extra::Player);
            return cell->gameObject().GetComponent<engine::AnimationPlayer>();
        }
    } player;
    engine::SpriteRenderer* main = nullptr;
    engine::WorldText* label = nullptr;
};
