// Elements that move to their compact places on a short canvas and back on a tall one.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/CompactLayout.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"

using namespace engine;

// Steps one canvas through several screen shapes and checks that the title moves to its compact
// placement on a short canvas and back to the authored one on a tall canvas. Each step sets the
// screen, runs one frame so the layout can react, and compares the canvas height test, the
// layout's state and the title's rectangle. The change callback must fire just when the state
// flips.
TEST(CompactLayoutTest, ShortCanvasesUseTheCompactPlacementAndTallOnesTheAuthoredOne) {
    Screen::Reset();
    Screen::SetSize(2532, 1170);
    Engine engine;
    auto* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>();
    auto* view = GameObject::Create("View", canvasObject);
    view->AddComponent<RectTransform>()->StretchToParent();
    auto* title = GameObject::Create("Title", view)->AddComponent<RectTransform>();
    title->SetAnchors({0.5f, 0.78f}, {0.5f, 0.78f});
    title->sizeDelta = {820, 200};
    auto* compact = view->AddComponent<CompactLayout>();
    int changes = 0;
    compact->onChanged = [&changes] { ++changes; };
    compact->Add(&title->gameObject(), CompactLayout::Placement::At({0.5f, 0.5f}, {-480, 90}, {820, 200}));

    struct Step {
        const char* name;
        int width, height;
        float touch;
        bool compact;
    };
    // The first two steps have the same pixel size. The touch target of 132 alone makes the second
    // one short.
    const Step steps[] = {
        {"a desktop window held sideways keeps 87 % of the design's height", 2532, 1170, 0, false},
        {"a phone held sideways: the touch targets leave a short canvas", 2532, 1170, 132, true},
        {"the same phone upright", 1170, 2532, 132, false},
        {"and sideways again", 2532, 1170, 132, true},
    };
    int expectedChanges = 0;
    // The layout starts in its authored state, so the first step must report no change; the later
    // three flip it each time, giving 1, 2 and 3.
    bool was = false;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Screen::SetSize(s.width, s.height);
        Screen::SetTouchTargetPixels(s.touch);
        engine.Step();
        EXPECT_EQ(CompactLayout::IsShort(canvas->Size().y), s.compact);
        EXPECT_EQ(compact->Compact(), s.compact);
        if (s.compact != was) ++expectedChanges;
        was = s.compact;
        EXPECT_EQ(changes, expectedChanges);
        if (s.compact) {
            EXPECT_EQ(title->anchorMin, (Vec2{0.5f, 0.5f}));
            EXPECT_EQ(title->anchoredPosition, (Vec2{-480, 90}));
        } else {
            EXPECT_EQ(title->anchorMin, (Vec2{0.5f, 0.78f}));
            // The offset was not set above, so going back must also restore the default of zero in
            // place of -480, 90.
            EXPECT_EQ(title->anchoredPosition, (Vec2{0, 0}));
        }
    }
    Screen::Reset();
}
