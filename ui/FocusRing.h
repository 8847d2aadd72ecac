// The focus ring: a gold outline with a dark rim around the focused control, so it reads on
// light and dark backgrounds alike.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Vec2.h"
#include "engine/render/Sprite.h"

class FocusRing {
public:
    // Design pixels the ring stands out from the control on each side, and its bands' widths.
    static constexpr float kOutset = 14.0f;
    static constexpr float kGoldWidth = 10.0f;
    static constexpr float kRimWidth = 5.0f;
    static engine::Color Gold();
    static engine::Color Rim();

    // The ring's picture for a control of the given design size (shared per size).
    static std::shared_ptr<engine::Sprite> Picture(engine::Vec2 controlSize);
    // Makes the ring object (hidden) under parent; Attach moves it onto a control.
    static engine::GameObject* Create(engine::GameObject* parent);
    // Puts the ring over target (drawn over the control's own pictures), sized to it, and shows it.
    static void Attach(engine::GameObject& ring, engine::GameObject& target);
};
