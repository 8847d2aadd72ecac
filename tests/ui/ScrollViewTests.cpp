// The scrolling list area: a drag moves the content with the pointer and takes the press over
// (the entry under it is not clicked), a tap still clicks, the wheel and the keys scroll, and
// the offset stays between the content's top and its end.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/HitTester.h"
#include "engine/render/Image.h"
#include "engine/render/RectMask.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "ui/ScrollView.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// A 900 x 1950 screen (scale 1). The viewport is 600 high at the screen's middle (y 675 to
// 1275 from the bottom); its content is 1500 high, a button 200 high at its top.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Reset();
        engine::HitTester::Install(eng.GetInput());
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::RectTransform>();
        GameObject* viewport = GameObject::Create("Viewport", root);
        auto* area = viewport->AddComponent<engine::RectTransform>();
        area->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        area->sizeDelta = {800, 600};
        viewport->AddComponent<engine::Image>()->color = engine::Color::Clear();
        viewport->AddComponent<engine::RectMask>();
        scroll = viewport->AddComponent<ScrollView>();
        GameObject* content = GameObject::Create("Content", viewport);
        auto* rect = content->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->pivot = {0.5f, 1.0f};
        rect->sizeDelta = {800, 1500};
        scroll->Content = rect;
        GameObject* entry = GameObject::Create("Entry", content);
        auto* entryRect = entry->AddComponent<engine::RectTransform>();
        entryRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        entryRect->pivot = {0.5f, 1.0f};
        entryRect->sizeDelta = {800, 200};
        entry->AddComponent<engine::Image>();
        entry->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
        eng.RunFrames(1);
    }
    void TearDown() override { engine::Screen::Reset(); }

    // Screen pixels (y down) of a point given from the bottom.
    static Vec2 Px(float x, float y) { return {x, 1950 - y}; }

    engine::Engine eng;
    ScrollView* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewTest, ADragMovesTheContentAndClicksNothingATapClicks) {
    engine::Input& input = eng.GetInput();
    // Down on the entry (its top 200 of the viewport), up by 300, released there.
    input.QueuePointer(Px(450, 1175), true);
    input.QueuePointerMove(Px(450, 1325));
    input.QueuePointerMove(Px(450, 1475));
    input.QueuePointer(Px(450, 1475), false);
    eng.RunFrames(4);
    EXPECT_FLOAT_EQ(scroll->Offset(), 300.0f);
    EXPECT_EQ(clicks, 0) << "the drag took the press over";
    EXPECT_FALSE(scroll->Dragging());

    // A tap that moves less than the slop clicks; the content stays.
    scroll->ScrollTo(0.0f);
    input.QueuePointer(Px(450, 1175), true);
    input.QueuePointerMove(Px(450, 1175 + ScrollView::kDragSlop / 2));
    input.QueuePointer(Px(450, 1175 + ScrollView::kDragSlop / 2), false);
    eng.RunFrames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(scroll->Offset(), 0.0f);

    // A drag that begins outside the viewport does not scroll it.
    input.QueuePointer(Px(450, 300), true);
    input.QueuePointerMove(Px(450, 900));
    input.QueuePointer(Px(450, 900), false);
    eng.RunFrames(4);
    EXPECT_FLOAT_EQ(scroll->Offset(), 0.0f);
}

TEST_F(ScrollViewTest, WheelAndKeysScrollWithinTheContent) {
    engine::Input& input = eng.GetInput();
    const float end = 1500.0f - 600.0f;
    EXPECT_FLOAT_EQ(scroll->MaxOffset(), end);
    struct Step {
        const char* what;
        void (*act)(engine::Input&);
        float offset;
    };
    const Step steps[] = {
        {"not the list's turn",
         [](engine::Input& in) {
             in.QueueKey(engine::KeyCode::End, true);
             in.QueueWheel(-1.0f);
         },
         0.0f},
        {"wheel toward the player", [](engine::Input& in) { in.QueueWheel(-1.0f); }, 170.0f},
        {"wheel away, past the top", [](engine::Input& in) { in.QueueWheel(3.0f); }, 0.0f},
        {"down", [](engine::Input& in) { in.QueueKey(engine::KeyCode::Down, true); }, 170.0f},
        {"page down", [](engine::Input& in) { in.QueueKey(engine::KeyCode::PageDown, true); }, 170.0f + 430.0f},
        {"end", [](engine::Input& in) { in.QueueKey(engine::KeyCode::End, true); }, end},
        {"down at the end", [](engine::Input& in) { in.QueueKey(engine::KeyCode::Down, true); }, end},
        {"home", [](engine::Input& in) { in.QueueKey(engine::KeyCode::Home, true); }, 0.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(input);
        eng.RunFrames(1);
        EXPECT_FLOAT_EQ(scroll->Offset(), step.offset);
        // Every key back up, so the next press is a new one.
        for (engine::KeyCode key :
             {engine::KeyCode::End, engine::KeyCode::Down, engine::KeyCode::PageDown, engine::KeyCode::Home})
            input.QueueKey(key, false);
        eng.RunFrames(1);
        scroll->TakesKeys = [] { return true; };
    }
    EXPECT_FLOAT_EQ(scroll->Content->anchoredPosition.y, 0.0f);
}

} // namespace
