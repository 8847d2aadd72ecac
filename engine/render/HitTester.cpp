// Top-down hit tests: view elements of the last-drawn canvas first, then world colliders.
// SPDX-License-Identifier: MIT
#include "engine/render/HitTester.h"

#include <algorithm>
#include <vector>

#include "engine/Input.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Layers.h"
#include "engine/render/RectMask.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SceneWalker.h"
#include "engine/render/Screen.h"
#include "engine/render/ViewGroup.h"

namespace engine {
namespace {
// A press is resolved in two stages: Find asks FindView first and turns to FindWorld only when no
// view element was hit. FindView orders the enabled canvases from last drawn to first, converts
// the point into each canvas's design pixels, gathers its press targets in walk order and tests
// them backwards. FindWorld converts the same screen point through the main camera and keeps the
// nearest collider that contains it.
bool Inside(Graphic& g, Vec2 canvasPoint) {
    RectTransform* rt = g.Rect();
    if (!rt) return false;
    // The point goes into the element's own space, so a turned or scaled element is tested by its
    // true shape. The mask check takes the canvas point instead.
    Vec2 local = rt->CanvasMatrix().Inverse().Apply(canvasPoint);
    return rt->LocalRect().Contains(local) && RectMask::Admits(g.gameObject(), canvasPoint);
}
} // namespace

GameObject* HitTester::FindView(Vec2 screenPoint, bool& blocked) {
    blocked = false;
    struct Entry {
        int order;
        std::uint32_t seq;
        Canvas* canvas;
    };
    std::vector<Entry> canvases;
    std::uint32_t seq = 0;
    // seq numbers the canvases in walk order and settles equal sorting orders: of two canvases at
    // order 0, the later one is tested first.
    SceneWalker::ForEachActive([&](GameObject& g) {
        if (auto* c = g.GetComponent<Canvas>(); c && c->Enabled()) canvases.push_back({c->sortingOrder, seq++, c});
        return true;
    });
    // Last drawn first.
    std::sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order > b.order : a.seq > b.seq;
    });
    const float h = static_cast<float>(Screen::Height());
    std::vector<Graphic*> graphics;
    for (const Entry& e : canvases) {
        float s = e.canvas->ScaleFactor();
        // Screen y runs down and canvas y runs up, hence the flip before scaling. On a screen 1000
        // pixels high at scale 0.5, (100, 200) becomes (200, 1600).
        Vec2 p{screenPoint.x / s, (h - screenPoint.y) / s};
        GameObject& root = e.canvas->gameObject();
        graphics.clear();
        auto visit = [&](GameObject& g) {
            // An enabled nested canvas has its own entry in the list, so its graphics are tested
            // with its own order and scale.
            if (&g != &root && g.GetComponent<Canvas>()) return false;
            if (!ViewGroup::BlocksRaycastsAt(g)) return false;
            for (auto& c : g.Components())
                if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->Enabled() && gr->raycastTarget) graphics.push_back(gr);
            return true;
        };
        SceneWalker::Visit(root, visit);
        // Graphics gathered later are drawn on top, so the search runs from the back.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
            if (Inside(**it, p)) {
                blocked = true;
                return &(*it)->gameObject();
            }
    }
    return nullptr;
}

GameObject* HitTester::FindWorld(Vec2 screenPoint) {
    Camera* cam = Camera::Main();
    if (!cam) return nullptr;
    Vec2 world = cam->ScreenToWorld(screenPoint);
    GameObject* best = nullptr;
    float bestZ = 0.0f;
    SceneWalker::ForEachActive([&](GameObject& g) {
        if (g.GetComponent<Canvas>()) return false;
        // The object is passed over, but the walk goes on, since the mask is checked against each
        // object's own layer.
        if (!(cam->cullingMask & Layers::Mask(g.Layer()))) return true;
        for (auto& c : g.Components())
            if (auto* col = dynamic_cast<BoxCollider2D*>(c.get()); col && col->Enabled() && col->OverlapPoint(world)) {
                // The camera looks down +z, so a smaller z is nearer. With z values 2, 5, 2 in
                // walk order, the third object wins.
                float z = g.GetTransform().Position().z;
                // Nearest to the camera wins; among equals the later one, which is drawn on top.
                if (!best || z <= bestZ) {
                    best = &g;
                    bestZ = z;
                }
            }
        return true;
    });
    return best;
}

GameObject* HitTester::Find(Vec2 screenPoint) {
    bool blocked = false;
    // blocked is true exactly when a view is returned, so the pointer alone decides.
    if (GameObject* view = FindView(screenPoint, blocked)) return view;
    return FindWorld(screenPoint);
}

void HitTester::Install(Input& input) { input.SetHitTester(&HitTester::Find); }

} // namespace engine
