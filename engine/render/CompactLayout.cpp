// Switching view elements between their tall and compact placements.
// SPDX-License-Identifier: MIT
#include "engine/render/CompactLayout.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"

namespace engine {

// Each registered element is held as an entry with two placements, and the whole set switches
// between them when the canvas crosses the short-height limit. Add records the element's present
// placement as the tall one. OnEnable and Update both lead to Apply, which compares the canvas
// height with mCompact and writes placements only when the answer changes. Between switches, other
// code may therefore move the elements without being overwritten.
CompactLayout::Placement CompactLayout::Placement::At(Vec2 anchor, Vec2 position, Vec2 size) {
    Placement p;
    p.anchorMin = p.anchorMax = anchor;
    p.anchoredPosition = position;
    p.sizeDelta = size;
    p.pivot = {-1.0f, -1.0f}; // keep the element's own
    return p;
}

CompactLayout::Placement CompactLayout::Placement::Stretched(Vec2 lowerLeft, Vec2 upperRight) {
    Placement p;
    p.anchorMin = {0.0f, 0.0f};
    p.anchorMax = {1.0f, 1.0f};
    p.pivot = {0.5f, 0.5f};
    // With the anchors on the parent's corners, sizeDelta is the difference from the parent's
    // size. Offsets (20, 30) and (-20, -50) give a size of (-40, -80) and a centre moved by (0,
    // -10).
    p.sizeDelta = upperRight - lowerLeft;
    p.anchoredPosition = {(lowerLeft.x + upperRight.x) * 0.5f, (lowerLeft.y + upperRight.y) * 0.5f};
    return p;
}

CompactLayout::Placement CompactLayout::Of(const RectTransform& rect) {
    Placement p;
    p.anchorMin = rect.anchorMin;
    p.anchorMax = rect.anchorMax;
    p.pivot = rect.pivot;
    p.anchoredPosition = rect.anchoredPosition;
    p.sizeDelta = rect.sizeDelta;
    return p;
}

void CompactLayout::Put(RectTransform& rect, const Placement& p) {
    rect.SetAnchors(p.anchorMin, p.anchorMax);
    // A negative pivot x marks a placement that names no pivot, so the element's own stays.
    if (p.pivot.x >= 0.0f) rect.pivot = p.pivot;
    rect.anchoredPosition = p.anchoredPosition;
    rect.sizeDelta = p.sizeDelta;
}

void CompactLayout::Add(GameObject* object, Placement compact) {
    auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    Entry entry{rect, Of(*rect), compact};
    // Resolved here so that the stored placement always carries a real pivot.
    if (entry.compact.pivot.x < 0.0f) entry.compact.pivot = entry.tall.pivot;
    mEntries.push_back(entry);
    // Apply does nothing until the next switch, so an element added while compact is placed at
    // once.
    if (mCompact) Put(*rect, entry.compact);
}

void CompactLayout::OnEnable() { Apply(); }
void CompactLayout::Update() { Apply(); }

void CompactLayout::Apply() {
    const auto* own = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = own ? own->GetCanvas() : gameObject().GetComponentInParent<Canvas>();
    // Without a canvas the layout counts as tall.
    const bool compact = canvas != nullptr && IsShort(canvas->Size().y);
    if (compact == mCompact) return;
    // Set before onChanged runs, so the callback reads the new state from Compact().
    mCompact = compact;
    for (Entry& e : mEntries) Put(*e.rect, compact ? e.compact : e.tall);
    if (onChanged) onChanged();
    // Moved from an Update, which the frame loop cannot see.
    if (Engine* engine = Engine::TryCurrent(); engine && engine->InFrame()) engine->RequestRedraw();
}

} // namespace engine
