// A view graphic that draws nothing: an invisible area that still takes presses.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/render/Graphic.h"

namespace Tovrin::Core {

class EmptyGraphics : public engine::Graphic {
public:
    bool DrawsGeometry() const override { return false; }
};

} // namespace Tovrin::Core
