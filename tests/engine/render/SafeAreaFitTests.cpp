// A view's content kept clear of a phone's notch and bars, its backdrop still to the edges.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SafeAreaFit.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {
class SafeAreaFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        Screen::SetSize(2532, 1170);
        Screen::SetTouchTargetPixels(132);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->gameObject().AddComponent<RectTransform>();
        view = GameObject::Create("View", &canvas->gameObject())->AddComponent<RectTransform>();
        view->StretchToParent();
        fit = view->gameObject().AddComponent<SafeAreaFit>();
        // A button at the view's left edge, as the top bar's back button is.
        button = GameObject::Create("Button", &view->gameObject())->AddComponent<RectTransform>();
        button->SetAnchors({0, 1}, {0, 1});
        button->pivot = {0, 1};
        button->sizeDelta = {260, 120};
    }
    void TearDown() override { Screen::Reset(); }
    // The button's rectangle in screen pixels, from the lower left.
    Rect OnScreen(const RectTransform& rt) const {
        const Rect r = rt.CanvasRect();
        const float s = canvas->ScaleFactor();
        return {r.x * s, r.y * s, r.width * s, r.height * s};
    }
    Engine engine;
    Canvas* canvas = nullptr;
    RectTransform* view = nullptr;
    RectTransform* button = nullptr;
    SafeAreaFit* fit = nullptr;
};
} // namespace

TEST_F(SafeAreaFitTest, ContentStaysInsideTheSafeAreaAsItChanges) {
    struct Case {
        const char* name;
        float top, right, bottom, left; // screen pixels
    };
    const Case cases[] = {
        {"no notch", 0, 0, 0, 0},
        {"notch on the left, held sideways", 0, 141, 63, 141},
        {"notch at the top, upright", 141, 0, 102, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect safe = Screen::SafeAreaFromInsets(2532, 1170, c.top, c.right, c.bottom, c.left);
        Screen::SetSafeArea(safe);
        engine.Step();
        const Rect b = OnScreen(*button);
        EXPECT_NEAR(b.x, safe.x, 0.01f);
        EXPECT_NEAR(b.YMax(), safe.YMax(), 0.01f);
        // The view itself, whose picture is the page's backdrop, still covers the screen.
        const Rect v = OnScreen(*view);
        EXPECT_NEAR(v.x, 0.0f, 0.01f);
        EXPECT_NEAR(v.width, 2532.0f, 0.01f);
        EXPECT_NEAR(v.height, 1170.0f, 0.01f);
    }
}
