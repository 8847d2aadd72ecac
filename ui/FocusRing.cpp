// Draws the focus ring's picture and keeps the ring on the focused control.
// SPDX-License-Identifier: MIT
#include "ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Image.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RectTransform.h"
#include "ui/ViewWidgets.h"

namespace {
// Picture pixels per design pixel: enough for a crisp ring on a phone, small in memory.
constexpr float kDetail = 0.5f;
} // namespace

engine::Color FocusRing::Gold() { return {1.0f, 0.80f, 0.22f, 1.0f}; }
engine::Color FocusRing::Rim() { return {0.04f, 0.05f, 0.09f, 0.92f}; }

std::shared_ptr<engine::Sprite> FocusRing::Picture(engine::Vec2 controlSize) {
    static std::map<std::pair<int, int>, std::weak_ptr<engine::Sprite>> cache;
    const float outer = kOutset;
    const int w = std::max(8, static_cast<int>(std::lround((controlSize.x + 2 * outer) * kDetail)));
    const int h = std::max(8, static_cast<int>(std::lround((controlSize.y + 2 * outer) * kDetail)));
    auto& slot = cache[{w, h}];
    if (auto existing = slot.lock()) return existing;
    // The control's corners, grown by the outset, so the ring follows the rounded buttons.
    const float radius = std::min({(ViewWidgets::kCornerRadius + outer) * kDetail, w * 0.5f, h * 0.5f});
    const float rim = kRimWidth * kDetail, gold = kGoldWidth * kDetail;
    const engine::Color goldColor = Gold(), rimColor = Rim();
    engine::PixelBuffer pixels(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Depth inside the rounded rectangle's edge: rim, gold, rim from the outside in.
            const float px = x + 0.5f, py = y + 0.5f;
            const float qx = std::fabs(px - w * 0.5f) - (w * 0.5f - radius);
            const float qy = std::fabs(py - h * 0.5f) - (h * 0.5f - radius);
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            const float inside = radius - std::sqrt(ox * ox + oy * oy) - std::min(std::max(qx, qy), 0.0f);
            auto band = [inside](float from, float to) {
                return std::clamp(inside - from + 0.5f, 0.0f, 1.0f) * std::clamp(to - inside + 0.5f, 0.0f, 1.0f);
            };
            const float goldA = band(rim, rim + gold);
            const float rimA = std::max(band(0.0f, rim), band(rim + gold, rim + gold + rim)) * (1.0f - goldA);
            const float a = goldA + rimA * rimColor.a;
            const float r = goldA * goldColor.r + rimA * rimColor.a * rimColor.r;
            const float g = goldA * goldColor.g + rimA * rimColor.a * rimColor.g;
            const float b = goldA * goldColor.b + rimA * rimColor.a * rimColor.b;
            std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            auto channel = [a](float premultiplied) {
                return static_cast<std::uint8_t>(std::clamp(a > 0.0f ? premultiplied / a : 0.0f, 0.0f, 1.0f) * 255.0f +
                                                 0.5f);
            };
            p[0] = channel(r);
            p[1] = channel(g);
            p[2] = channel(b);
            p[3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    auto sprite = engine::Sprite::FromPixels(std::move(pixels), static_cast<float>(w), "focus ring");
    slot = sprite;
    return sprite;
}

engine::GameObject* FocusRing::Create(engine::GameObject* parent) {
    engine::GameObject* ring = engine::GameObject::Create("FocusRing", parent);
    ring->AddComponent<engine::RectTransform>();
    auto* image = ring->AddComponent<engine::Image>();
    image->raycastTarget = false; // presses go to the control under it
    ring->SetActive(false);
    return ring;
}

void FocusRing::Attach(engine::GameObject& ring, engine::GameObject& target) {
    // Called each frame the ring shows: it changes the scene only when it moves, so a screen
    // left alone stays idle.
    const bool moved = ring.Parent() != &target;
    if (moved) ring.SetParent(&target);
    if (target.ChildCount() == 0 || target.Child(target.ChildCount() - 1) != &ring) ring.SetAsLastSibling();
    auto* rect = ring.GetComponent<engine::RectTransform>();
    auto* image = ring.GetComponent<engine::Image>();
    const auto* control = target.GetComponent<engine::RectTransform>();
    if (rect == nullptr || image == nullptr || control == nullptr) return;
    if (moved || image->sprite == nullptr) {
        // Stretched over the control, standing out by the outset on every side.
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {0.0f, 0.0f};
        rect->sizeDelta = {2 * kOutset, 2 * kOutset};
        const engine::Rect size = control->LocalRect();
        image->sprite = Picture({size.width, size.height});
        image->color = engine::Color::White();
    }
    if (!ring.ActiveSelf()) ring.SetActive(true);
}
