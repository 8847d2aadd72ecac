// Maps the animatable names "color.r" .. "color.a" onto a colour's channels.
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Color.h"

namespace engine {

class ColorChannels {
public:
    static float* Find(Color& color, std::string_view name) {
        if (name == "color.r") return &color.r;
        if (name == "color.g") return &color.g;
        if (name == "color.b") return &color.b;
        if (name == "color.a") return &color.a;
        return nullptr;
    }
};

} // namespace engine
