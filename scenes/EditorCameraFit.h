// Keeps the editor's camera on the board being edited: the whole board with a margin, inside
// the left share of the screen that the inspector leaves free.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"

class LevelEditorManager;

class EditorCameraFit : public engine::Component {
public:
    LevelEditorManager* Editor = nullptr;
    // Pixels on the right of the screen covered by the inspector.
    float InspectorWidth = 0.0f;

    // Fits the camera on this object to the editor's current layout settings.
    void Fit();

protected:
    // After every edit of the frame, so layout changes and window resizes show at once.
    void LateUpdate() override { Fit(); }
};
