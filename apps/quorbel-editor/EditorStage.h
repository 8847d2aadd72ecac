// The editor on an engine: loads the editor scene and wires the author's session, the tools
// and the controls to it. Used by the editor program and by the tests, headless or not.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "apps/quorbel-editor/EditorTools.h"
#include "board/LevelEditorSession.h"

class LevelEditorManager;

namespace engine {
class Engine;
}

class EditorStage {
public:
    // Runs frames until the scene is loaded and started, between frames. inspectorWidth is the
    // part of the screen on the right the board keeps clear. Throws std::runtime_error if the
    // scene does not load.
    EditorStage(engine::Engine& engine, float inspectorWidth);

    LevelEditorManager& Manager() { return *mManager; }
    LevelEditorSession& Session() { return *mSession; }
    EditorTools& Tools() { return *mTools; }

private:
    LevelEditorManager* mManager = nullptr;
    std::unique_ptr<LevelEditorSession> mSession;
    std::unique_ptr<EditorTools> mTools;
};
