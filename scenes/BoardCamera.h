// The main camera fitted to a board: the whole board with a small margin, in the part of the
// screen the gameplay page's top and bottom bars leave free, refitted whenever the screen's
// size changes (a window resize or a rotation).
// SPDX-License-Identifier: MIT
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
    static constexpr float kMargin = 0.06f;
    // Heights in design pixels (900 x 1950 canvas) of the gameplay page's bars that cover the
    // screen's top and bottom: the board is fitted between them. The gameplay page's layout
    // uses the same constants.
    static constexpr float kTopBarHeight = 180.0f;
    static constexpr float kBottomBarHeight = 200.0f;

    // Screen pixels kept clear above, below and beside the board.
    struct Insets {
        float top = 0.0f;
        float bottom = 0.0f;
        float left = 0.0f;
        float right = 0.0f;
    };
    // The bars' heights in pixels on a screen of this size (the views' canvas scale), moved in
    // by the screen's safe area as the views are.
    static Insets BarInsets(engine::Vec2 screen);

    // Fits the main camera to a board whose centre is at `centre`, for the screen's current
    // size, between the bars. Without a main camera one is made ("Main Camera", in the scene
    // being built or the active one). The camera keeps refitting itself on screen changes.
    static engine::Camera* Fit(const GridGraph& graph, engine::Vec2 centre = {});
    static engine::Camera* Fit(const GridGraph& graph, engine::Vec2 centre, Insets insets);

    // Half the view height that shows the whole board with its margin at this aspect ratio
    // (width / height), with nothing kept clear.
    static float OrthographicSizeFor(const GridGraph& graph, float aspect);
    // Pixels per world unit that fit the board with its margin into the free part of a screen.
    static float PixelsPerUnitFor(int columns, int rows, float pitch, engine::Vec2 screen, Insets insets);
};
