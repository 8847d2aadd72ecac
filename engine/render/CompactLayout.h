// A second placement for some elements of a view, used on a short canvas: where the touch
// targets' size leaves less than kShortHeight design pixels of height (a phone held sideways),
// a layout made for a tall screen would run off it, so its elements move to places that use the
// width instead. On a tall canvas every element keeps the placement it was authored with.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {

class GameObject;
class RectTransform;

class CompactLayout : public Component {
public:
    static constexpr float kShortHeight = 1500.0f;

    struct Placement {
        Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
        Vec2 pivot{0.5f, 0.5f};
        Vec2 anchoredPosition{0.0f, 0.0f};
        Vec2 sizeDelta{100.0f, 100.0f};
        // At a point of the parent, as view widgets are placed (the pivot stays the element's).
        static Placement At(Vec2 anchor, Vec2 position, Vec2 size);
        // Over the whole parent, its edges moved by these offsets from the parent's lower-left and
        // upper-right corners (design pixels; inwards: lowerLeft positive, upperRight negative).
        static Placement Stretched(Vec2 lowerLeft, Vec2 upperRight);
    };

    // object's current placement is its tall one; compact is used on a short canvas. The object
    // keeps its pivot unless compact names one.
    void Add(GameObject* object, Placement compact);
    // Whether a canvas of this height in design pixels is short.
    static bool IsShort(float canvasHeight) { return canvasHeight < kShortHeight; }
    // Whether the compact placements are in use now.
    bool Compact() const { return mCompact; }
    // Places the elements for the current canvas (also done every frame).
    void Apply();
    // Called after the elements changed placements, for a view that arranges more by itself.
    std::function<void()> onChanged;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Entry {
        RectTransform* rect;
        Placement tall, compact;
    };
    static Placement Of(const RectTransform& rect);
    static void Put(RectTransform& rect, const Placement& placement);
    std::vector<Entry> mEntries;
    bool mCompact = false;
};

} // namespace engine
