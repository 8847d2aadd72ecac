// Draws a sprite at its object's place in the world, tinted by a colour.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>

#include "engine/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite; // nullptr draws nothing
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    // "color.r", "color.g", "color.b", "color.a", and the material's parameters.
    float* AnimatableFloat(std::string_view name) override;
};

} // namespace engine
