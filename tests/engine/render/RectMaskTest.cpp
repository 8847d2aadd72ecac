// A clipping mask on a view element: what its children draw outside its rectangle is not drawn
// and cannot be pressed; inside it everything is as without the mask.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/HitTester.h"
#include "engine/render/Image.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RectMask.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// A 900 x 1950 screen (scale 1); y of a design point counted from the bottom.
class RectMaskTest : public ::testing::TestWithParam<RenderSystem::Device> {
protected:
    void SetUp() override {
        Screen::Reset();
        root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>();
        back = Box("Back", root, {450, 975}, {900, 1950}, Color::Black());
        // The mask: a 400 x 400 window at the middle; the list inside it runs 600 further down.
        window = Box("Window", root, {450, 975}, {400, 400}, Color::Clear());
        window->AddComponent<RectMask>();
        list = Box("List", window, {200, -100}, {400, 1000}, {1, 0, 0, 1});
    }
    void TearDown() override { Screen::Reset(); }

    // An image of the given size centred at a point of its parent (lower-left origin).
    static GameObject* Box(const char* name, GameObject* parent, Vec2 centre, Vec2 size, Color color) {
        GameObject* g = GameObject::Create(name, parent);
        auto* rect = g->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->anchoredPosition = centre;
        rect->sizeDelta = size;
        g->AddComponent<Image>()->color = color;
        return g;
    }
    static Vec2 Px(float x, float y) { return {x, 1950 - y}; }

    Engine engine;
    GameObject* root = nullptr;
    GameObject* back = nullptr;
    GameObject* window = nullptr;
    GameObject* list = nullptr;
};

TEST_P(RectMaskTest, ChildrenAreDrawnAndPressedOnlyInsideTheMask) {
    // Inside the window the list is hit; below it (where the list still lies) the backdrop is.
    EXPECT_EQ(HitTester::Find(Px(450, 975)), list);
    EXPECT_EQ(HitTester::Find(Px(450, 700)), back);

    auto draw = RenderSystem::CreateOffscreen(900, 1950, GetParam());
    draw->Draw(engine);
    const PixelBuffer pixels = draw->ReadPixels();
    EXPECT_GT(pixels.At(450, 1950 - 975).r, 200) << "inside: drawn";
    EXPECT_LT(pixels.At(450, 1950 - 700).r, 30) << "outside: clipped";

    // Without the mask the list is drawn and pressed all the way down.
    window->GetComponent<RectMask>()->SetEnabled(false);
    EXPECT_EQ(HitTester::Find(Px(450, 700)), list);
    draw->Draw(engine);
    EXPECT_GT(draw->ReadPixels().At(450, 1950 - 700).r, 200);
}

INSTANTIATE_TEST_SUITE_P(Devices, RectMaskTest,
                         ::testing::Values(RenderSystem::Device::Software, RenderSystem::Device::Accelerated),
                         [](const auto& info) {
                             return info.param == RenderSystem::Device::Software ? "Software" : "Accelerated";
                         });

} // namespace
