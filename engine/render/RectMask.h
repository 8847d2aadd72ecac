// Clips a view element's children to its own rectangle: what lies outside is neither drawn nor
// pressed (a scrolling list inside a card).
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/render/Rect.h"

namespace engine {

class GameObject;

class RectMask : public Component {
public:
    // The mask's rectangle in canvas units (axis-aligned bounds), or nothing without a rect.
    std::optional<Rect> CanvasRect() const;

    // The nearest enabled mask on the object or above it, or nullptr.
    static const RectMask* Above(const GameObject& object);
    // Where the object may draw, in canvas units: the intersection of every enabled mask on it
    // and above it; nothing when no mask applies. An empty intersection has zero size.
    static std::optional<Rect> ClipAt(const GameObject& object);
    // Whether a press at this canvas point may reach the object (inside every mask above it).
    static bool Admits(const GameObject& object, Vec2 canvasPoint);
};

} // namespace engine
