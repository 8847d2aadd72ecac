// The scrolling area of a list.
// SPDX-License-Identifier: MIT
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Canvas.h"

// Scrolls the content by a single offset that ScrollTo alone changes and keeps in range. Update
// turns pointer, wheel and key input into ScrollTo calls: a press inside the list is tracked first
// and becomes a drag once it has moved far enough. Offsets are in design pixels, so pointer
// movement is divided by the canvas scale.
float ScrollView::ViewportHeight() const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    return rect ? rect->LocalRect().height : 0.0f;
}

float ScrollView::MaxOffset() const {
    const engine::RectTransform* content = Content.Get();
    // Content 1000 high in a viewport of 600 can scroll 400; content shorter than the viewport
    // gives 0 and stays put.
    return content ? std::max(0.0f, content->sizeDelta.y - ViewportHeight()) : 0.0f;
}

void ScrollView::ScrollTo(float offset) {
    mOffset = std::clamp(offset, 0.0f, MaxOffset());
    if (engine::RectTransform* content = Content.Get()) content->anchoredPosition.y = mOffset;
}

float ScrollView::Scale() const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void ScrollView::Update() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) return;
    engine::Input& input = engine->GetInput();
    const bool held = input.PointerHeld();
    const engine::Vec2 pointer = input.PointerPosition();
    if (held && !mWasHeld) {
        // Only a press on the list itself: a popup over it keeps its presses.
        mTracking = false;
        // Climbs from the pressed object through its parents, so a press on an entry inside the
        // list counts too.
        for (const engine::GameObject* g = input.Pressed(); g != nullptr && !mTracking; g = g->Parent())
            mTracking = g == &gameObject();
        mDragging = false;
        mStart = pointer;
        mStartOffset = mOffset;
    }
    if (held && mTracking) {
        // Screen y grows downward: a finger moving up pulls the content up, toward its end.
        const float moved = (mStart.y - pointer.y) / Scale();
        // At a canvas scale of 2 the slop of 24 is reached after 48 screen pixels.
        if (!mDragging && std::fabs(moved) >= kDragSlop) {
            mDragging = true;
            input.CancelPressClick();
        }
        // Adds the whole movement to the offset at the press, so a finger back at its starting
        // point restores the starting offset.
        if (mDragging) ScrollTo(mStartOffset + moved);
    }
    if (!held) mTracking = mDragging = false;
    mWasHeld = held;

    // Stands after the drag code, so dragging works even when the keys are not taken.
    if (!TakesKeys || !TakesKeys()) return;
    if (const float wheel = input.WheelDelta(); wheel != 0.0f) ScrollTo(mOffset - wheel * WheelStep);
    // A viewport of 800 pages by 630 with the default step, keeping 170 of the old view in sight.
    const float page = std::max(KeyStep, ViewportHeight() - KeyStep);
    if (ArrowsScroll && input.GetKeyDown(engine::KeyCode::Down)) ScrollTo(mOffset + KeyStep);
    if (ArrowsScroll && input.GetKeyDown(engine::KeyCode::Up)) ScrollTo(mOffset - KeyStep);
    if (input.GetKeyDown(engine::KeyCode::PageDown)) ScrollTo(mOffset + page);
    if (input.GetKeyDown(engine::KeyCode::PageUp)) ScrollTo(mOffset - page);
    if (input.GetKeyDown(engine::KeyCode::End)) ScrollTo(MaxOffset());
    if (input.GetKeyDown(engine::KeyCode::Home)) ScrollTo(0.0f);
}
