// Fitting the main camera to a board.
#include "scenes/BoardCamera.h"

#include <algorithm>

#include "board/BoardLayout.h"
#include "board/GridGraph.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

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

engine::Camera* BoardCamera::Fit(const GridGraph& graph, engine::Vec2 centre) {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->isMain = true;
    }
    engine::Transform& transform = camera->gameObject().GetTransform();
    transform.localPosition = {centre.x, centre.y, kCameraZ};
    const float aspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(std::max(1, engine::Screen::Height()));
    camera->orthographicSize = OrthographicSizeFor(graph, aspect);
    return camera;
}
