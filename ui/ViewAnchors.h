// Anchor points of a view element in its parent, shared by the view templates (x from the left,
// y from the bottom, both 0 to 1).
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Vec2.h"

namespace ViewAnchors {
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vec2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vec2 kRight{1.0f, 0.5f};
} // namespace ViewAnchors
