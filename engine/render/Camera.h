// An orthographic camera looking down +z at its object's x and y. It draws the layers of its
// mask onto the screen or, with a target texture, into that picture.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera : public Component {
public:
    enum class Clear { SolidColor, Nothing };

    float orthographicSize = 5.0f; // half the view's height in world units
    Color backgroundColor{0.08f, 0.09f, 0.13f, 1.0f};
    Clear clearFlags = Clear::SolidColor;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0.0f; // cameras draw in rising depth
    std::shared_ptr<RenderTexture> targetTexture;
    // The camera pointer input goes through; without one marked, the first screen camera.
    bool isMain = false;

    // The active main camera, or nullptr.
    static Camera* Main();

    // The size in pixels of what it draws into: its texture, or the screen.
    Vec2 TargetSize() const;
    float PixelsPerUnit() const;
    // Screen points are pixels from the top left of the target.
    Vec2 ScreenToWorld(Vec2 screenPoint) const;
    Vec2 WorldToScreen(Vec2 world) const;
};

} // namespace engine
