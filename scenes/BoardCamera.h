// The main camera fitted to a board: the whole board with a margin, on the narrower axis.
#pragma once

#include "engine/Vec2.h"

class GridGraph;

namespace engine {
class Camera;
}

class BoardCamera {
public:
    BoardCamera() = delete;

    // The share of the board's size left free around it, on the axis that limits the fit.
    static constexpr float kMargin = 0.15f;

    // Fits the main camera to a board whose centre is at `centre`, for the screen's current
    // size. Without a main camera one is made ("Main Camera", in the scene being built or the
    // active one).
    static engine::Camera* Fit(const GridGraph& graph, engine::Vec2 centre = {});

    // Half the view height that shows the whole board with its margin at this aspect ratio
    // (width / height).
    static float OrthographicSizeFor(const GridGraph& graph, float aspect);
};
