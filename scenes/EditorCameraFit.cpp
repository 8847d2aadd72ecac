// Fitting the editor camera beside the inspector.
// SPDX-License-Identifier: MIT
#include "scenes/EditorCameraFit.h"

#include <algorithm>

#include "board/GridGraph.h"
#include "board/LevelEditorManager.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "scenes/BoardCamera.h"

void EditorCameraFit::Fit() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr || Editor == nullptr) return;
    GridGraph layout;
    layout.Row = std::max(Editor->Row, 1);
    layout.Column = std::max(Editor->Column, 1);
    layout.UnitLength = Editor->UnitLength;
    layout.Gap = Editor->Gap;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(std::max(1, engine::Screen::Height()));
    const float boardWidth = std::max(width - InspectorWidth, width * 0.25f);
    camera->orthographicSize = BoardCamera::OrthographicSizeFor(layout, boardWidth / height);
    // The board's centre sits in the middle of the free part: the camera looks right of it by
    // half the inspector's width, in world units.
    const float unitsPerPixel = 2.0f * camera->orthographicSize / height;
    engine::Transform& transform = gameObject().GetTransform();
    transform.localPosition.x = (width - boardWidth) * 0.5f * unitsPerPixel;
    transform.localPosition.y = 0.0f;
}
