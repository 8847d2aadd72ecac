// Loading and wiring the editor scene.
// SPDX-License-Identifier: MIT
#include "apps/quorbel-editor/EditorStage.h"

#include <stdexcept>
#include <string>

#include "apps/quorbel-editor/EditorControls.h"
#include "board/LevelEditorManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "scenes/EditorCameraFit.h"
#include "scenes/EditorScene.h"

// Brings the editor up on an engine in a fixed order: load the scene, find its LevelEditorManager,
// set the camera, run one frame, then build the session, the tools on that session, and the
// controls. The controls are handed plain pointers to objects this stage owns, so they must not be
// used after the stage is gone.
EditorStage::EditorStage(engine::Engine& engine, float inspectorWidth) {
    RegisterEditorScene();
    const std::string key(EditorScene::kKey);
    engine.Scenes().LoadSceneAsync(key, engine::LoadSceneMode::Single);
    if (!engine.RunUntil([&] { return engine.Scenes().FindByKey(key) != nullptr; }, 120))
        throw std::runtime_error("the editor scene did not load");
    engine::Scene* scene = engine.Scenes().FindByKey(key);
    engine::GameObject* root = scene->Find("LevelEditorManager");
    mManager = root ? root->GetComponent<LevelEditorManager>() : nullptr;
    if (mManager == nullptr) throw std::runtime_error("the editor scene has no LevelEditorManager");
    // The camera and its fit are optional: without them the inspector width has no effect, while a
    // missing manager is an error.
    if (engine::GameObject* camera = scene->Find("Main Camera"))
        if (auto* fit = camera->GetComponent<EditorCameraFit>()) fit->InspectorWidth = inspectorWidth;
    // The editor opens its scene-set asset before its first frame; sessions open boards after.
    engine.Step();
    mSession = std::make_unique<LevelEditorSession>(*mManager);
    mTools = std::make_unique<EditorTools>(*mSession);
    auto* controls = root->AddComponent<EditorControls>();
    controls->Session = mSession.get();
    controls->Tools = mTools.get();
}
