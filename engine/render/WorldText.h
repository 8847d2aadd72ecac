// A text label in the world (a cell's health number), drawn through cameras like a sprite.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAlign.h"

namespace engine {

class WorldText : public Renderer {
public:
    void SetText(std::string text) { mText = std::move(text); }
    const std::string& Text() const { return mText; }

    float fontSize = 0.5f;       // line height in world units
    std::string fontFamily;      // empty: the current default family (see Fonts)
    Color color = Color::White();
    TextAlign horizontal = TextAlign::Center;
    TextAlign vertical = TextAlign::Center;

    float* AnimatableFloat(std::string_view name) override;

private:
    std::string mText;
};

} // namespace engine
