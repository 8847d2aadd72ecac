// Placement of a view element inside its parent's rectangle: anchors (fractions of the parent),
// pivot, position and size in design pixels. y grows upwards, as in the world.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/Matrix2D.h"
#include "engine/Vec2.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f}; // pivot relative to the anchors' reference point
    Vec2 sizeDelta{100.0f, 100.0f};    // size minus the anchors' span

    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    // Edges relative to the anchor corners: lower-left and upper-right.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    // Anchors at the parent's corners and no offsets: the element covers its parent.
    void StretchToParent();

    // The element's rectangle for a parent of this size, relative to the parent's lower-left.
    Rect RectInParent(Vec2 parentSize) const;
    // Size of the parent's rectangle (the canvas's when the parent has none).
    Vec2 ParentSize() const;
    // Own rectangle relative to the pivot.
    Rect LocalRect() const;
    // Local rectangle space (pivot at the origin) to canvas space (lower-left origin), with the
    // transforms' scale and rotation along the way.
    Matrix2D CanvasMatrix() const;
    // The axis-aligned bounds of the element on its canvas.
    Rect CanvasRect() const;
    // The canvas this element belongs to (on it or above), or nullptr.
    Canvas* GetCanvas() const;
};

} // namespace engine
