// World renderers: animatable material parameters.
// SPDX-License-Identifier: MIT
#include "engine/render/Renderer.h"

namespace engine {

float* Renderer::AnimatableFloat(std::string_view name) {
    constexpr std::string_view prefix = "material.";
    if (material && name.starts_with(prefix)) return material->FloatSlot(name.substr(prefix.size()));
    return Component::AnimatableFloat(name);
}

} // namespace engine
