// Placing the coach mark's ring and card, and the ring's slow pulse.
// SPDX-License-Identifier: MIT
#include "ui/CoachMark.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/render/RectTransform.h"

namespace {
void PlaceAt(engine::GameObject* object, engine::Vec2 bottomLeft, engine::Vec2 size) {
    if (object == nullptr) return;
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->pivot = {0.0f, 0.0f};
    rect->anchoredPosition = bottomLeft;
    rect->sizeDelta = size;
}
} // namespace

void CoachMark::Show(const std::string& key, engine::Rect target, engine::Rect keepClear) {
    mKey = key;
    if (LocalizedLabel* text = Text.Get()) {
        text->key = key;
        text->Refresh();
    }
    mPulse = 0.0f;
    gameObject().SetActive(true);
    PointAt(target, keepClear);
}

void CoachMark::PointAt(engine::Rect target, engine::Rect keepClear) {
    mTarget = target;
    mKeepClear = keepClear;
    Place();
}

void CoachMark::Hide() {
    mKey.clear();
    gameObject().SetActive(false);
}

bool CoachMark::IsShown() const { return !mKey.empty() && gameObject().ActiveSelf(); }

void CoachMark::Place() {
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    if (own == nullptr) return;
    // The page may be scaled (its open clip grows it): canvas units to its own.
    const engine::Rect onCanvas = own->CanvasRect();
    const engine::Rect local = own->LocalRect();
    if (onCanvas.width <= 0 || onCanvas.height <= 0) return;
    const float kx = local.width / onCanvas.width, ky = local.height / onCanvas.height;
    auto toLocal = [&](const engine::Rect& r) {
        return engine::Rect{(r.x - onCanvas.x) * kx, (r.y - onCanvas.y) * ky, r.width * kx, r.height * ky};
    };
    const engine::Rect page{0, 0, local.width, local.height};
    const engine::Rect target = toLocal(mTarget);
    // The ring, from the page's lower left corner.
    const engine::Rect t{target.x - kRingMargin, target.y - kRingMargin, target.width + 2 * kRingMargin,
                         target.height + 2 * kRingMargin};
    PlaceAt(Ring.Get(), t.Min(), t.Size());
    // The sides in the ring's own units.
    const float k = kRingThickness;
    const engine::Vec2 at[4] = {{0, t.height - k}, {0, 0}, {0, 0}, {t.width - k, 0}};
    const engine::Vec2 sizes[4] = {{t.width, k}, {t.width, k}, {k, t.height}, {k, t.height}};
    for (int i = 0; i < 4; ++i)
        if (engine::Image* side = Sides[i].Get()) PlaceAt(&side->gameObject(), at[i], sizes[i]);

    engine::GameObject* card = Card.Get();
    if (card == nullptr) return;
    const engine::Vec2 size = CardSize;
    const float low = BottomInset, high = page.height - TopInset;
    const float centreX = std::max(0.0f, (page.width - size.x) / 2);
    // First choice: the free band below the whole board, then the one above (where the story's
    // words lie when they are on).
    const engine::Rect clear = toLocal(mKeepClear);
    const float bandAbove = high - (clear.YMax() + kCardGap), bandBelow = (clear.y - kCardGap) - low;
    for (const bool up : {false, true}) {
        const float band = up ? bandAbove : bandBelow;
        if (band < size.y) continue;
        const float y = up ? clear.YMax() + kCardGap + (band - size.y) / 2 : low + (band - size.y) / 2;
        PlaceAt(card, {centreX, y}, size);
        return;
    }
    // Then left or right of the whole board (a wide screen), narrower and taller if it must be.
    const float roomLeft = clear.x - 2 * kCardGap, roomRight = page.width - clear.XMax() - 2 * kCardGap;
    const bool leftSide = roomLeft >= roomRight;
    const float room = std::max(roomLeft, roomRight);
    if (room >= size.x * 0.45f) {
        const float w = std::min(size.x, room);
        const float h = std::min(size.y * size.x / w, std::max(size.y, high - low));
        const float cx = leftSide ? (clear.x - w) / 2 : clear.XMax() + (page.width - clear.XMax() - w) / 2;
        const float cy = std::clamp(t.y + t.height / 2 - h / 2, low, std::max(low, high - h));
        PlaceAt(card, {cx, cy}, {w, h});
        return;
    }
    // Then beside the ring, over other cells, on the side with room.
    const float x = std::clamp(t.x + t.width / 2 - size.x / 2, 0.0f, std::max(0.0f, page.width - size.x));
    float y;
    const float above = high - (t.YMax() + kCardGap), below = (t.y - kCardGap) - low;
    if (above >= size.y || below >= size.y) {
        y = above >= size.y ? t.YMax() + kCardGap : t.y - kCardGap - size.y;
        PlaceAt(card, {x, y}, size);
        return;
    }
    // No room above or below (a wide screen): to the left or right of the ring, whichever is wider.
    const float left = t.x - kCardGap, right = page.width - t.XMax() - kCardGap;
    const float width = std::min(size.x, std::max(left, right));
    const float cx = left >= right ? t.x - kCardGap - width : t.XMax() + kCardGap;
    y = std::clamp(t.y + t.height / 2 - size.y / 2, low, std::max(low, high - size.y));
    PlaceAt(card, {cx, y}, {width, size.y});
}

void CoachMark::Update() {
    // Placed again each frame: the page under it may still be growing in.
    if (IsShown()) Place();
    // A slow pulse of the ring, so the eye finds it.
    mPulse += static_cast<float>(engine::Time::deltaTime());
    const float a = 0.65f + 0.35f * std::cos(mPulse * 3.0f);
    for (engine::Ref<engine::Image>& side : Sides)
        if (engine::Image* image = side.Get()) image->color.a = a;
}
