// Builds the editor scene and registers it.
// SPDX-License-Identifier: MIT
#include "scenes/EditorScene.h"

#include <string>

#include "board/LevelEditorManager.h"
#include "board/LevelGridSO.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "scenes/CellTemplate.h"
#include "scenes/EditorCameraFit.h"
#include "scenes/PlayScene.h"

void EditorScene::Build(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create("LevelEditorManager");
    engine::GameObject* gridParent = engine::GameObject::Create("GridParent", root);
    // GridParent and CellTemplate are set after AddComponent returns, so nothing that runs while
    // the component is being added can count on them.
    auto* editor = root->AddComponent<LevelEditorManager>();
    editor->GridParent = gridParent;
    editor->CellTemplate = CellTemplate::Make(LevelGridSO::Load(PlayScene::kCellSpritesKey));

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    // EditorCameraFit::Fit writes x and y alone, so the depth given here stays.
    cameraObject->GetTransform().localPosition = {0.0f, 0.0f, -10.0f};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->isMain = true;
    // Must sit on the camera's own object, since Fit looks the camera up there and does nothing
    // without it. InspectorWidth stays 0 here, which fits the board to the whole window with x at
    // 0.
    cameraObject->AddComponent<EditorCameraFit>()->Editor = editor;
}

void RegisterEditorScene() { engine::SceneManager::Register(std::string(EditorScene::kKey), &EditorScene::Build); }
