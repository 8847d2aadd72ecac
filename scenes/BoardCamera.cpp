// Fitting the main camera to a board.
// SPDX-License-Identifier: MIT
#include "scenes/BoardCamera.h"

#include <algorithm>

#include "board/BoardLayout.h"
#include "board/GridGraph.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "scenes/BoardRefit.h"
#include "scenes/CellTemplate.h"

namespace {
// The camera sits in front of the board (it looks down +z).
constexpr float kCameraZ = -10.0f;
} // namespace

float BoardCamera::OrthographicSizeFor(const GridGraph& graph, float aspect) {
    const float pitch = BoardLayout::Of(graph).Pitch();
    const float halfWidth = static_cast<float>(graph.Column) * pitch * 0.5f * (1.0f + kMargin);
    const float halfHeight = static_cast<float>(graph.Row) * pitch * 0.5f * (1.0f + kMargin);
    // A tall screen is limited by the board's width, a wide one by its height.
    const float size = std::max(halfHeight, halfWidth / std::max(aspect, 1e-3f));
    // An empty board still gets a usable view.
    return size > 0.0f ? size : 1.0f;
}

BoardCamera::Insets BoardCamera::BarInsets(engine::Vec2 screen) {
    // The views' canvas: 900 x 1950 design pixels, width and height weighed equally, its
    // buttons kept large enough to press on a touch screen.
    const float scale = engine::Canvas::DefaultScaleFor(screen);
    // The safe area as the views take it: within this screen (it may be a size not yet applied).
    const engine::Rect safe = engine::Screen::SafeArea();
    const float bottom = std::clamp(safe.y, 0.0f, screen.y);
    const float top = std::clamp(screen.y - safe.YMax(), 0.0f, screen.y);
    const float left = std::clamp(safe.x, 0.0f, screen.x);
    const float right = std::clamp(screen.x - safe.XMax(), 0.0f, screen.x);
    return {kTopBarHeight * scale + top, kBottomBarHeight * scale + bottom, left, right};
}

float BoardCamera::PixelsPerUnitFor(int columns, int rows, float pitch, engine::Vec2 screen, Insets insets) {
    const float width = std::max(1, columns) * pitch * (1.0f + kMargin);
    const float height = std::max(1, rows) * pitch * (1.0f + kMargin);
    // Bars taller than the screen leave at least a third of it to the board.
    const float free = std::max(screen.y - insets.top - insets.bottom, screen.y / 3.0f);
    const float across = std::max(screen.x - insets.left - insets.right, screen.x / 3.0f);
    const float ppu = std::min(across / std::max(width, 1e-3f), free / std::max(height, 1e-3f));
    return ppu > 0.0f ? ppu : 1.0f;
}

engine::Camera* BoardCamera::Fit(const GridGraph& graph, engine::Vec2 centre) {
    engine::Camera* camera = Fit(graph, centre, Insets{});
    camera->gameObject().GetComponent<BoardRefit>()->useBars = true;
    camera->gameObject().GetComponent<BoardRefit>()->Refit();
    return camera;
}

engine::Camera* BoardCamera::Fit(const GridGraph& graph, engine::Vec2 centre, Insets insets) {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->isMain = true;
    }
    engine::GameObject& object = camera->gameObject();
    object.GetTransform().localPosition = {centre.x, centre.y, kCameraZ};
    auto* refit = object.GetComponent<BoardRefit>();
    if (refit == nullptr) refit = object.AddComponent<BoardRefit>();
    refit->columns = graph.Column;
    refit->rows = graph.Row;
    refit->pitch = BoardLayout::Of(graph).Pitch();
    refit->centre = centre;
    refit->useBars = false;
    refit->insets = insets;
    refit->cellSize = CellTemplate::kCellSize * graph.UnitLength;
    // A new board is seen whole.
    refit->zoom = 1.0f;
    refit->pan = {};
    refit->Refit();
    return camera;
}
