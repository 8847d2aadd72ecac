// The coach mark's placement: the ring lies exactly around its target, also while the page under
// it is scaled (its open clip grows it), and the card never covers the ring, stays on the page
// between the bars, and keeps off the board wherever the page has room beside it.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "ui/CoachMark.h"
#include "ui/LocalizedLabel.h"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// A rectangle given in fractions of the page's rectangle on the canvas.
engine::Rect Within(const engine::Rect& page, float x, float y, float w, float h) {
    return {page.x + x * page.width, page.y + y * page.height, w * page.width, h * page.height};
}

struct PlaceCase {
    const char* name;
    int width, height;
    float pageScale; // the page part-way through growing in, or at rest (1)
    float board[4];  // x, y, w, h as fractions of the page
    float target[4];
    bool clearOfBoard; // the page has room beside the board for the card
};
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class CoachMarkPlacement : public ::testing::TestWithParam<PlaceCase> {
protected:
    void SetUp() override {
        const PlaceCase& c = GetParam();
        engine::Screen::SetSize(c.width, c.height);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        page = engine::GameObject::Create("Page", canvas);
        page->AddComponent<engine::RectTransform>()->StretchToParent();
        page->GetTransform().localScale = {c.pageScale, c.pageScale, 1.0f};
        engine::GameObject* root = engine::GameObject::Create("CoachMark", page);
        root->AddComponent<engine::RectTransform>()->StretchToParent();
        mark = root->AddComponent<CoachMark>();
        mark->TopInset = 170;
        mark->BottomInset = 190;
        engine::GameObject* ring = engine::GameObject::Create("Ring", root);
        ring->AddComponent<engine::RectTransform>();
        mark->Ring = ring;
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* side = engine::GameObject::Create("Side" + std::to_string(i), ring);
            side->AddComponent<engine::RectTransform>();
            mark->Sides[i] = side->AddComponent<engine::Image>();
        }
        engine::GameObject* card = engine::GameObject::Create("Card", root);
        card->AddComponent<engine::RectTransform>();
        mark->Card = card;
        auto* text = card->AddComponent<LocalizedLabel>();
        mark->Text = text;
        root->SetActive(false);
    }
    void TearDown() override { engine::Screen::Reset(); }
    static engine::Rect OnCanvas(const engine::Ref<engine::GameObject>& object) {
        return object->GetComponent<engine::RectTransform>()->CanvasRect();
    }
    engine::Engine engine;
    engine::GameObject* page = nullptr;
    CoachMark* mark = nullptr;
};

TEST_P(CoachMarkPlacement, RingsTheTargetAndKeepsTheCardOffIt) {
    const PlaceCase& c = GetParam();
    engine.Step();
    const engine::Rect pageRect = page->GetComponent<engine::RectTransform>()->CanvasRect();
    const engine::Rect board = Within(pageRect, c.board[0], c.board[1], c.board[2], c.board[3]);
    const engine::Rect target = Within(pageRect, c.target[0], c.target[1], c.target[2], c.target[3]);
    mark->Show("coach_jump", target, board);
    engine.Step();
    ASSERT_TRUE(mark->IsShown());

    const engine::Rect ring = OnCanvas(mark->Ring);
    const float margin = CoachMark::kRingMargin * c.pageScale;
    EXPECT_NEAR(ring.x, target.x - margin, 0.5f);
    EXPECT_NEAR(ring.y, target.y - margin, 0.5f);
    EXPECT_NEAR(ring.XMax(), target.XMax() + margin, 0.5f);
    EXPECT_NEAR(ring.YMax(), target.YMax() + margin, 0.5f);

    const engine::Rect card = OnCanvas(mark->Card);
    EXPECT_FALSE(Overlap(card, ring));
    EXPECT_GE(card.x, pageRect.x - 0.5f);
    EXPECT_LE(card.XMax(), pageRect.XMax() + 0.5f);
    EXPECT_GE(card.y, pageRect.y + mark->BottomInset * c.pageScale - 0.5f);
    EXPECT_LE(card.YMax(), pageRect.YMax() - mark->TopInset * c.pageScale + 0.5f);
    if (c.clearOfBoard) {
        EXPECT_FALSE(Overlap(card, board));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CoachMarkPlacement,
    ::testing::Values(
        // A small board in the middle of a phone: the band below it.
        PlaceCase{"PhoneSmallBoard", 360, 640, 1.0f, {0.05f, 0.35f, 0.9f, 0.3f}, {0.3f, 0.45f, 0.2f, 0.1f}, true},
        // The same while the page is still growing in.
        PlaceCase{"PhoneGrowingIn", 360, 640, 0.9f, {0.05f, 0.35f, 0.9f, 0.3f}, {0.3f, 0.45f, 0.2f, 0.1f}, true},
        // A board filling the page between the bars: over other cells, never over the ring.
        PlaceCase{"PhoneFullBoard", 360, 640, 1.0f, {0.0f, 0.12f, 1.0f, 0.78f}, {0.4f, 0.15f, 0.1f, 0.06f}, false},
        PlaceCase{"PhoneFullBoardTop", 360, 640, 1.0f, {0.0f, 0.12f, 1.0f, 0.78f}, {0.4f, 0.8f, 0.1f, 0.06f}, false},
        // A wide window: beside the board.
        PlaceCase{"Landscape", 1280, 720, 1.0f, {0.3f, 0.12f, 0.4f, 0.76f}, {0.35f, 0.5f, 0.08f, 0.14f}, true},
        PlaceCase{
            "LandscapeGrowingIn", 1280, 720, 0.95f, {0.3f, 0.12f, 0.4f, 0.76f}, {0.6f, 0.2f, 0.08f, 0.14f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
