// A rectangle in its object's local space that world pointer presses hit.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {

class BoxCollider2D : public Component {
public:
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{0.0f, 0.0f};

    // Whether a world point lies inside, under the object's current transform.
    bool OverlapPoint(Vec2 world) const;
};

} // namespace engine
