// Sets up the engine for the level editor: the editor scene, the author's session, the
// inspector in a window (or none, headless), the script, and the frame loop.
// SPDX-License-Identifier: MIT
#pragma once

#include "apps/quorbel-editor/EditorOptions.h"

class EditorApp {
public:
    explicit EditorApp(EditorOptions options) : mOptions(std::move(options)) {}
    // Returns the process exit status.
    int Run();

private:
    EditorOptions mOptions;
};
