// The views' building blocks and the shared style.
// SPDX-License-Identifier: MIT
#include "ui/ViewWidgets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/PlatformLog.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "ui/BlurRenderer.h"
#include "ui/LocalizedLabel.h"
#include "ui/UIBase.h"

namespace {
constexpr const char* kLockKey = "sprites/ui/lock.svg";
// Rounded rectangles are drawn at half the design size: sharp enough, and small.
constexpr float kRoundedRectDetail = 0.5f;
} // namespace

engine::Color ViewWidgets::BackgroundColor() { return {0.08f, 0.10f, 0.16f, 0.94f}; }
engine::Color ViewWidgets::CardColor() { return {0.15f, 0.19f, 0.29f, 0.97f}; }
engine::Color ViewWidgets::ButtonColor() { return {0.22f, 0.36f, 0.58f, 1.0f}; }
engine::Color ViewWidgets::TextColor() { return {0.96f, 0.96f, 0.92f, 1.0f}; }
engine::Color ViewWidgets::LockedColor() { return {0.30f, 0.30f, 0.34f, 1.0f}; }
engine::Color ViewWidgets::BackdropTint() { return {0.62f, 0.65f, 0.74f, 1.0f}; }

// Looks the size up in a cache of weak pointers and draws the pixels only on a miss. The images
// that use a sprite own it; when the last one lets go, the slot expires and the next request draws
// it again.
std::shared_ptr<engine::Sprite> ViewWidgets::RoundedRect(engine::Vec2 size, float radius) {
    static std::map<std::pair<int, int>, std::weak_ptr<engine::Sprite>> cache;
    // At least 4 pixels a side, so a zero or tiny size still gives a valid buffer.
    const int w = std::max(4, static_cast<int>(std::lround(size.x * kRoundedRectDetail)));
    const int h = std::max(4, static_cast<int>(std::lround(size.y * kRoundedRectDetail)));
    // Capped at half of each side so that opposite corners can't overlap; a larger radius gives
    // fully round ends.
    const float r = std::min({radius * kRoundedRectDetail, w * 0.5f, h * 0.5f});
    // The key packs the width and the whole part of the radius into one number. A 520x120 button
    // with radius 32 becomes w 260, h 60, r 16, so its key is {260016, 60}.
    auto& slot = cache[{w * 1000 + static_cast<int>(r), h}];
    if (auto existing = slot.lock()) return existing;
    engine::PixelBuffer pixels(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance outside the rounded rectangle, antialiased over one pixel.
            const float px = x + 0.5f, py = y + 0.5f;
            // How far the pixel's centre lies beyond the inner rectangle, which is the full one
            // shrunk by r on each side; zero within it. For w 260 and r 16, the pixel at x 0 gives
            // 129.5 - 114 = 15.5.
            const float qx = std::max(std::fabs(px - w * 0.5f) - (w * 0.5f - r), 0.0f);
            const float qy = std::max(std::fabs(py - h * 0.5f) - (h * 0.5f - r), 0.0f);
            const float outside = std::sqrt(qx * qx + qy * qy) - r;
            // Turns distance into coverage. Halfway down the left edge, outside is 15.5 - 16 =
            // -0.5, so a is 1; at the corner pixel it is about 21.9 - 16 = 5.9, so a is 0.
            const float a = std::clamp(0.5f - outside, 0.0f, 1.0f);
            std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    auto sprite = engine::Sprite::FromPixels(std::move(pixels), static_cast<float>(w), "rounded");
    // The slot holds only a weak reference, so the returned pointer is what keeps the sprite
    // alive.
    slot = sprite;
    return sprite;
}

engine::Image* ViewWidgets::Card(engine::GameObject* object, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    Element(object, anchor, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->color = CardColor();
    image->sprite = RoundedRect(size, kCornerRadius * 1.5f);
    return image;
}

engine::Image* ViewWidgets::BlurredBackdrop(engine::GameObject* object) {
    engine::Image* image = Panel(object, BackdropTint());
    // The image and the BlurRenderer below share this one material, so a setting changed on it
    // reaches both.
    image->material = std::make_shared<engine::Material>(std::string(engine::Material::kBlurShader), "blurMaterial");
    image->material->SetFloat("_Radius", 3.0f);
    image->material->SetFloat("_Passes", 2.0f);
    auto* blur = object->AddComponent<BlurRenderer>();
    blur->blurMaterial = image->material;
    // A quarter of the screen's size: soft enough after the box passes, and cheap.
    blur->renderTexture = std::make_shared<engine::RenderTexture>(std::max(1, engine::Screen::Width() / 4),
                                                                 std::max(1, engine::Screen::Height() / 4));
    return image;
}

engine::RectTransform* ViewWidgets::Element(engine::GameObject* object, engine::Vec2 anchor, engine::Vec2 position,
                                            engine::Vec2 size) {
    // Reuses a RectTransform already on the object, so calling this again moves and resizes the
    // element.
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) rect = object->AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so the element doesn't stretch with its parent and
    // sizeDelta is its full size.
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

// Checks for a UIBase once, while building, so a view's own component must be on the object before
// this is called.
engine::Image* ViewWidgets::Panel(engine::GameObject* object, engine::Color color) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) rect = object->AddComponent<engine::RectTransform>();
    rect->StretchToParent();
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    // A view's own backdrop: the view keeps inside the safe area, its backdrop reaches the edges.
    image->fillsScreen = object->GetComponent<UIBase>() != nullptr;
    return image;
}

engine::TextLabel* ViewWidgets::Label(engine::GameObject* parent, const std::string& name, const std::string& key,
                                      float fontSize, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    Element(object, anchor, position, size);
    auto* text = object->AddComponent<engine::TextLabel>();
    text->fontSize = fontSize;
    text->color = TextColor();
    // With an empty key no LocalizedLabel is added, and the text is left for the caller to set.
    if (!key.empty()) {
        auto* localized = object->AddComponent<LocalizedLabel>();
        localized->key = key;
        localized->label = text;
        // Must come after key and label are set, since it fills in the text from them.
        localized->Refresh();
    }
    return text;
}

engine::Button* ViewWidgets::LabelledButton(engine::GameObject* parent, const std::string& name, const std::string& key,
                                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    Element(object, anchor, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->color = ButtonColor();
    image->sprite = RoundedRect(size);
    auto* button = object->AddComponent<engine::Button>();
    engine::TextLabel* text = Label(object, "Text", key, kButtonTextSize, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    // Replaces the centred placement Label has just made, so the text area follows the button's
    // own rectangle.
    text->gameObject().GetComponent<engine::RectTransform>()->StretchToParent();
    return button;
}

// Can be called repeatedly with either state. The padlock is made the first time the button is
// locked, then found by its name and only switched on or off. Unlocking puts back ButtonColor,
// whatever colour the image had before.
void ViewWidgets::SetLocked(engine::Button* button, bool locked) {
    if (!button) return;
    button->interactable = !locked;
    engine::GameObject& object = button->gameObject();
    if (auto* image = object.GetComponent<engine::Image>()) image->color = locked ? LockedColor() : ButtonColor();
    engine::GameObject* mark = object.Find("LockMark");
    if (mark == nullptr && locked) {
        mark = engine::GameObject::Create("LockMark", &object);
        auto* rect = mark->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        const float side = 64.0f;
        // Half the side plus a margin of 22: the padlock is placed 54 design pixels in from the
        // button's left edge.
        rect->anchoredPosition = {side * 0.5f + 22.0f, 0.0f};
        rect->sizeDelta = {side, side};
        auto* image = mark->AddComponent<engine::Image>();
        // Keeps the padlock from taking pointer hits meant for the button under it.
        image->raycastTarget = false;
        image->preserveAspect = true;
        // A failed load is only logged, as the button is already dimmed and disabled by then. The
        // mark stays in place, so later calls don't try the load again.
        try {
            image->sprite = engine::Sprite::Load(kLockKey, 0.0f, 96);
        } catch (const std::exception& e) {
            engine::PlatformLog::Warning(std::string("padlock not shown: ") + e.what());
        }
    }
    // Null only when the button is being unlocked and has never had a padlock.
    if (mark != nullptr) mark->SetActive(locked);
}
