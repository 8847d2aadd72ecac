// Clipping of view elements to a mask's rectangle.
// SPDX-License-Identifier: MIT
#include "engine/render/RectMask.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/RectTransform.h"

namespace engine {

// Takes all four corners of the local rectangle to canvas space and keeps the smallest and largest
// x and y, so a rotated mask clips by its bounding box. ClipAt reads this for each mask on the way
// up.
std::optional<Rect> RectMask::CanvasRect() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) return std::nullopt;
    const Matrix2D m = rect->CanvasMatrix();
    const Rect local = rect->LocalRect();
    const Vec2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.XMax(), local.y}),
                             m.Apply({local.x, local.YMax()}), m.Apply({local.XMax(), local.YMax()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

const RectMask* RectMask::Above(const GameObject& object) {
    for (const GameObject* g = &object; g != nullptr; g = g->Parent())
        if (const auto* mask = g->GetComponent<RectMask>(); mask && mask->Enabled()) return mask;
    return nullptr;
}

// Above finds the nearest mask, then the search goes on from that mask's parent; starting again at
// the mask itself would find the same one without end.
std::optional<Rect> RectMask::ClipAt(const GameObject& object) {
    std::optional<Rect> clip;
    for (const RectMask* mask = Above(object); mask != nullptr;
         mask = mask->gameObject().Parent() ? Above(*mask->gameObject().Parent()) : nullptr) {
        const std::optional<Rect> own = mask->CanvasRect();
        // A mask without a RectTransform limits nothing.
        if (!own) continue;
        if (!clip) {
            clip = own;
            continue;
        }
        const float x0 = std::max(clip->x, own->x), y0 = std::max(clip->y, own->y);
        const float x1 = std::min(clip->XMax(), own->XMax()), y1 = std::min(clip->YMax(), own->YMax());
        // In x, spans 0 to 100 and 60 to 200 leave x 60 and width 40; spans 0 to 50 and 60 to 200
        // would give -10, which becomes 0.
        clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clip;
}

bool RectMask::Admits(const GameObject& object, Vec2 canvasPoint) {
    const std::optional<Rect> clip = ClipAt(object);
    return !clip || clip->Contains(canvasPoint);
}

} // namespace engine
