// Builders for the pieces every view is made of, in the game's one style: panels, rounded cards
// and buttons, labels, the blurred popup backdrop, and the palette.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Vec2.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"

// Sizes are design pixels (900x1950 canvas); anchors are fractions of the parent.
class ViewWidgets {
public:
    static constexpr float kTitleSize = 72.0f;
    static constexpr float kButtonTextSize = 48.0f;
    static constexpr engine::Vec2 kButtonSize{520.0f, 120.0f};
    static constexpr float kCornerRadius = 32.0f;

    // A view element under parent, anchored at the point anchor and placed there.
    static engine::RectTransform* Element(engine::GameObject* object, engine::Vec2 anchor, engine::Vec2 position,
                                          engine::Vec2 size);
    // A plain colour fill covering its parent.
    static engine::Image* Panel(engine::GameObject* object, engine::Color color);
    // A label child named name showing the system-text entry key (kept in the current language).
    static engine::TextLabel* Label(engine::GameObject* parent, const std::string& name, const std::string& key,
                                    float fontSize, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
    // A button child named name with a centred label child "Text" showing key.
    static engine::Button* LabelledButton(engine::GameObject* parent, const std::string& name, const std::string& key,
                                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size = kButtonSize);
    // Shows a locked button dimmed, with a padlock at its left, and not pressable (the padlock
    // tells it apart without colour).
    static void SetLocked(engine::Button* button, bool locked);

    // A white rounded rectangle of the given design size, for tinted buttons and cards; shared
    // per size. The corner radius is in design pixels.
    static std::shared_ptr<engine::Sprite> RoundedRect(engine::Vec2 size, float radius = kCornerRadius);
    // A card: a rounded panel of CardColor at anchor and position under parent.
    static engine::Image* Card(engine::GameObject* object, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
    // A popup's backdrop covering its parent: a softened, darkened copy of what lies behind
    // the popup, which also stops presses to it.
    static engine::Image* BlurredBackdrop(engine::GameObject* object);

    static engine::Color BackgroundColor();
    // A popup's card: lighter than the pages, so it stands out over them.
    static engine::Color CardColor();
    static engine::Color ButtonColor();
    static engine::Color TextColor();
    static engine::Color LockedColor();
    // Over the backdrop's blur: how much of the picture behind still shows.
    static engine::Color BackdropTint();
};
