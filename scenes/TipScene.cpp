// Builds the tip scene and registers it.
// SPDX-License-Identifier: MIT
#include "scenes/TipScene.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "flow/GameManager.h"
#include "hints/GraphTipManager.h"
#include "hints/LevelTipGridSO.h"
#include "hints/TipNodeGO.h"

// Assembles the board that replays hints, with its camera and picture root, and supplies the
// template for its drawn cells. Build creates the objects first, then wires them into the
// GraphTipManager along with two callbacks that look up the GameManager at each call instead of
// holding a pointer to it. The picture root, the cells and the camera's mask all use the layer
// defined under GraphTipManager::kLayerName, which ties them together. RegisterTipScene binds
// Build to the scene's key.
engine::Template TipScene::TipNodeTemplate() {
    std::shared_ptr<const LevelTipGridSO> settings = LevelTipGridSO::Load(kTipSpritesKey);
    // The lambda holds a share of the settings, so they are loaded once per template and outlive
    // this call.
    return [settings](engine::GameObject* parent) {
        const int layer = engine::Layers::Define(GraphTipManager::kLayerName);
        engine::GameObject* cell = engine::GameObject::Create("TipNode", parent);
        auto* sprite = cell->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* label = engine::GameObject::Create("HealthLabel", cell);
        auto* text = label->AddComponent<engine::WorldText>();
        text->sortingOrder = 5;
        text->fontSize = 0.45f;
        text->color = engine::Color::Black();
        auto* tip = cell->AddComponent<TipNodeGO>();
        tip->Settings = settings;
        tip->mSpriteRenderer = sprite;
        tip->HealthLabel = text;
        // Comes last because the label must already be a child to get the layer too.
        cell->SetLayerRecursively(layer);
        return cell;
    };
}

void TipScene::Build(engine::Scene&) {
    const int layer = engine::Layers::Define(GraphTipManager::kLayerName);
    engine::GameObject* top = engine::GameObject::Create("TipRoot");
    engine::GameObject* root = engine::GameObject::Create("Root", top);
    root->SetLayer(layer);

    auto* manager = top->AddComponent<GraphTipManager>();
    engine::GameObject* cameraObject = engine::GameObject::Create("TipCamera", top);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->cullingMask = engine::Layers::Mask(layer);
    camera->backgroundColor = {0.11f, 0.12f, 0.17f, 1.0f};
    camera->SetEnabled(false); // without its picture it would draw over the screen
    cameraObject->GetTransform().localPosition = manager->OffsetCameraPos;

    manager->mTipCamera = camera;
    manager->Root = root;
    manager->TipNodeTemplate = TipNodeTemplate();
    manager->MoveSprites = LevelTipGridSO::Load(kTipSpritesKey);
    manager->ReadCurrentLevel = [] {
        GameManager* game = GameManager::Instance();
        // Without a GameManager the reader gets a default TipRecord.
        return game ? TipRecord{game->CurrentChapterIndex, game->CurrentLevelIndex, game->SingleBoardTipData()}
                    : TipRecord{};
    };
    manager->ReadCurrentGridGraph = []() -> const GridGraph* {
        const GameManager* game = GameManager::Instance();
        if (game == nullptr) return nullptr;
        try {
            // The address of the game's own graph, not a copy: the caller must not delete it and
            // has to handle null.
            return &game->CurrentGridGraph();
        } catch (const std::exception&) {
            return nullptr; // no level is being played
        }
    };
}

void RegisterTipScene() { engine::SceneManager::Register(std::string(TipScene::kKey), &TipScene::Build); }
