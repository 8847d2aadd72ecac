// World text: animatable colour channels on top of the material's parameters.
// SPDX-License-Identifier: MIT
#include "engine/render/WorldText.h"

#include "engine/render/ColorChannels.h"

namespace engine {

float* WorldText::AnimatableFloat(std::string_view name) {
    if (float* f = ColorChannels::Find(color, name)) return f;
    return Renderer::AnimatableFloat(name);
}

} // namespace engine
