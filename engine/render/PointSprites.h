// A view element drawing many small copies of one sprite (stars, sparks) in a single batch:
// each point has a place inside the element's rectangle, a size and a colour.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

namespace engine {

class PointSprites : public Graphic {
public:
    struct Point {
        Vec2 at;      // 0..1 across the rectangle, from its lower-left corner
        float size;   // width and height in design pixels
        Color color;  // times the element's colour; alpha 0 skips the point
    };
    std::shared_ptr<Sprite> sprite; // nullptr draws plain squares
    std::vector<Point> points;

    PointSprites() { raycastTarget = false; }
};

} // namespace engine
