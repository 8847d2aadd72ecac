// Base of everything drawn in the world through cameras: sorting order and an optional material.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    // Higher orders are drawn later (on top); equal orders by z (farther first), then by the
    // order of the scene tree.
    int sortingOrder = 0;
    // Shared unless the owner gives this renderer its own copy; nullptr draws plainly.
    std::shared_ptr<Material> material;

    // "material.<param>" reaches a float parameter of the material.
    float* AnimatableFloat(std::string_view name) override;
};

} // namespace engine
