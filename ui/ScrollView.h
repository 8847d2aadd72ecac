// A vertical scrolling area: its content child moves up and down inside the element's own
// rectangle, which clips it, by a drag, the wheel or the keys.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/render/RectTransform.h"

// Sits on the viewport (an element with a RectMask and an image that takes presses between the
// entries). Content is a child anchored at the
// viewport's top with its pivot at its own top; its height (sizeDelta.y) is what scrolls.
// A drag that goes further than kDragSlop takes the press over, so the entry it began on is not
// clicked. Main thread only.
class ScrollView : public engine::Component {
public:
    // Design pixels a press must move before it becomes a drag.
    static constexpr float kDragSlop = 24.0f;

    engine::Ref<engine::RectTransform> Content;
    // Design pixels per wheel notch and per arrow key; a page key moves a viewport less a step.
    float WheelStep = 170.0f;
    float KeyStep = 170.0f;
    // The wheel and the keys (Up, Down, PageUp, PageDown, Home, End) scroll only while this says
    // so (the list is what the player looks at); empty: never.
    std::function<bool()> TakesKeys;
    // Up and Down scroll too; off where the focus moves through the entries with them (and
    // scrolls the focused one into view).
    bool ArrowsScroll = true;

    // How far the content is scrolled down, 0 at its top.
    float Offset() const { return mOffset; }
    // The most it can scroll: its height less the viewport's, never below 0.
    float MaxOffset() const;
    // Scrolls to offset, kept within 0 .. MaxOffset().
    void ScrollTo(float offset);
    // Whether a press that began in the viewport is being dragged now.
    bool Dragging() const { return mDragging; }

protected:
    void Update() override;

private:
    float ViewportHeight() const;
    // The canvas scale: screen pixels per design pixel.
    float Scale() const;

    float mOffset = 0.0f;
    bool mWasHeld = false;
    bool mTracking = false; // a press that began in the viewport
    bool mDragging = false;
    engine::Vec2 mStart;
    float mStartOffset = 0.0f;
};
