// Anchor arithmetic of view elements and their placement on the canvas.
// SPDX-License-Identifier: MIT
#include "engine/render/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Canvas.h"

namespace engine {
namespace {
// The nearest object above with a rectangle or a canvas.
GameObject* LayoutParent(const GameObject& g) {
    // The search starts at the parent, so an object is not its own layout parent. Objects with
    // neither component are passed over, and their transforms play no part in the layout.
    for (GameObject* p = g.Parent(); p; p = p->Parent())
        if (p->GetComponent<RectTransform>() || p->GetComponent<Canvas>()) return p;
    return nullptr;
}
} // namespace

Vec2 RectTransform::OffsetMin() const { return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y}; }

Vec2 RectTransform::OffsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Moves one edge and keeps the other. In x with pivot 0.5, position 0 and size 100, v = -30
    // gives delta 20, size 80 and position 10: the edges are then -30 and the unchanged 50.
    Vec2 delta = v - OffsetMin();
    sizeDelta = sizeDelta - delta;
    anchoredPosition = anchoredPosition + Vec2{delta.x * (1 - pivot.x), delta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 v) {
    // The mirror case of SetOffsetMin: the size grows by delta and the pivot follows by its own
    // share, which leaves OffsetMin as it was.
    Vec2 delta = v - OffsetMax();
    sizeDelta = sizeDelta + delta;
    anchoredPosition = anchoredPosition + Vec2{delta.x * pivot.x, delta.y * pivot.y};
}

void RectTransform::StretchToParent() {
    SetAnchors({0, 0}, {1, 1});
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

// In x, anchors 0 and 1 in a parent 400 wide with sizeDelta -20, pivot 0.5 and position 0 span 10
// to 390, so the width is 380.
Rect RectTransform::RectInParent(Vec2 parentSize) const {
    Vec2 lo{anchorMin.x * parentSize.x, anchorMin.y * parentSize.y};
    Vec2 hi{anchorMax.x * parentSize.x, anchorMax.y * parentSize.y};
    Vec2 min = lo + OffsetMin();
    Vec2 max = hi + OffsetMax();
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vec2 RectTransform::ParentSize() const {
    GameObject* p = LayoutParent(gameObject());
    if (!p) {
        Canvas* c = GetCanvas();
        return c ? c->Size() : Vec2{};
    }
    // The canvas is asked first, because an object may carry both components and its canvas then
    // decides the size.
    if (auto* canvas = p->GetComponent<Canvas>()) return canvas->Size();
    return p->GetComponent<RectTransform>()->LocalRect().Size();
}

Rect RectTransform::LocalRect() const {
    if (auto* canvas = gameObject().GetComponent<Canvas>()) {
        Vec2 s = canvas->Size();
        return {0, 0, s.x, s.y};
    }
    // ParentSize asks the parent's LocalRect in turn, so this climbs until it meets a canvas or
    // runs out of layout parents.
    Rect r = RectInParent(ParentSize());
    return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Matrix2D RectTransform::CanvasMatrix() const {
    // A canvas's rectangle space is the canvas space itself.
    if (gameObject().GetComponent<Canvas>()) return Matrix2D::Identity();
    GameObject* p = LayoutParent(gameObject());
    Matrix2D parentM = Matrix2D::Identity();
    Rect parentLocal;
    if (!p || p->GetComponent<Canvas>()) {
        Canvas* c = GetCanvas();
        Vec2 s = c ? c->Size() : Vec2{};
        parentLocal = {0, 0, s.x, s.y};
    } else {
        auto* prt = p->GetComponent<RectTransform>();
        parentM = prt->CanvasMatrix();
        parentLocal = prt->LocalRect();
    }
    Rect r = RectInParent(parentLocal.Size());
    // The parent's space has its origin at the parent's pivot, hence parentLocal.Min(). In x, a
    // parent 400 wide with pivot 0.5 starts at -200; a child at 150, 100 wide with pivot 0.5,
    // lands at -200 + 150 + 50 = 0.
    Vec2 pivotPos = parentLocal.Min() + r.Min() + Vec2{pivot.x * r.width, pivot.y * r.height};
    const Transform& t = gameObject().GetTransform();
    return parentM * Matrix2D::TRS(pivotPos, t.localRotationZ, t.localScale.XY());
}

Rect RectTransform::CanvasRect() const {
    Matrix2D m = CanvasMatrix();
    Rect l = LocalRect();
    Vec2 c[4] = {m.Apply(l.Min()), m.Apply({l.XMax(), l.y}), m.Apply(l.Max()), m.Apply({l.x, l.YMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Canvas* RectTransform::GetCanvas() const { return gameObject().GetComponentInParent<Canvas>(); }

} // namespace engine
