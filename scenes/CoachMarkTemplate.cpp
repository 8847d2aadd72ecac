// Authors the coach mark: its ring and its card.
// SPDX-License-Identifier: MIT
#include "scenes/CoachMarkTemplate.h"

#include "engine/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "ui/CoachMark.h"
#include "ui/ViewAnchors.h"
#include "ui/ViewWidgets.h"

namespace {
// The game's mark colour: the settings' chosen switch and the coach mark's ring and edge.
constexpr engine::Color kGold{0.98f, 0.80f, 0.30f, 1.0f};
constexpr float kTextSize = 42.0f;
} // namespace

// Hangs a Ring and a Card under one root and stores them, the four side images and the text on the
// CoachMark component, which is returned; the parts are reached through those fields.
CoachMark* CoachMarkTemplate::Build(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("CoachMark", parent);
    root->AddComponent<engine::RectTransform>()->StretchToParent();
    auto* mark = root->AddComponent<CoachMark>();
    // These insets match the literal 170 and 190 heights of the bars made in
    // GamePlayTemplate::BuildGamePlay, so a bar's height and its constant must change together.
    mark->TopInset = kTopBar;
    mark->BottomInset = kBottomBar;

    engine::GameObject* ring = engine::GameObject::Create("Ring", root);
    ring->AddComponent<engine::RectTransform>();
    mark->Ring = ring;
    // The order fixes the meaning of each index in Sides: 0 top, 1 bottom, 2 left, 3 right. No
    // size or position is set here for any side.
    const char* names[4] = {"Top", "Bottom", "Left", "Right"};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* side = engine::GameObject::Create(names[i], ring);
        side->AddComponent<engine::RectTransform>();
        auto* image = side->AddComponent<engine::Image>();
        image->color = kGold;
        // Lets a press through to the cell or button the ring surrounds, which the player has to
        // reach to do what the mark asks.
        image->raycastTarget = false;
        mark->Sides[i] = image;
    }

    engine::GameObject* card = engine::GameObject::Create("Card", root);
    engine::Image* fill = ViewWidgets::Card(card, ViewAnchors::kCentre, {0, 0}, mark->CardSize);
    fill->raycastTarget = false;
    // A gold edge at the card's left ties it to the ring (and sets it apart from the page's cards).
    engine::GameObject* edge = engine::GameObject::Create("Edge", card);
    auto* edgeRect = edge->AddComponent<engine::RectTransform>();
    // Anchored to the card's left side over its full height, so sizeDelta.y is added to that
    // height: -40 with a centred pivot leaves 20 units free at each end.
    edgeRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    edgeRect->pivot = {0.0f, 0.5f};
    edgeRect->anchoredPosition = {0.0f, 0.0f};
    edgeRect->sizeDelta = {14.0f, -40.0f};
    auto* edgeImage = edge->AddComponent<engine::Image>();
    edgeImage->color = kGold;
    edgeImage->raycastTarget = false;
    engine::TextLabel* text = ViewWidgets::Label(card, "Text", "", kTextSize, ViewAnchors::kCentre, {0, 0}, {0, 0});
    auto* textRect = text->gameObject().GetComponent<engine::RectTransform>();
    textRect->StretchToParent();
    // Replaces the zero size given to the label above. The left inset of 44 clears the 14-unit
    // edge by 30, and wrapped lines get the card's width less 72 (44 + 28).
    textRect->SetOffsetMin({44.0f, 16.0f});
    textRect->SetOffsetMax({-28.0f, -16.0f});
    text->wrap = true;
    text->horizontal = engine::TextAlign::Start;
    auto* localized = text->gameObject().AddComponent<LocalizedLabel>();
    localized->label = text;
    mark->Text = localized;
    mark->Card = card;

    root->SetActive(false);
    return mark;
}
