// The level editor's scene: the editor component, the parent of the board's cells, the play
// cell template and a camera that keeps the board in the part of the window left of the inspector.
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace engine {
class Scene;
}

class EditorScene {
public:
    EditorScene() = delete;

    static constexpr std::string_view kKey = "scenes/editor";

    // Makes "LevelEditorManager" with its component and under it "GridParent", and "Main Camera"
    // with an EditorCameraFit.
    static void Build(engine::Scene& scene);
};

// Registers the editor scene's builder under EditorScene::kKey (repeated calls are harmless).
void RegisterEditorScene();
