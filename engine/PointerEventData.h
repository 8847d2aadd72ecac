// What a pointer handler learns about a press or release.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Vec2.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 screenPosition;          // pixels, origin at the top left
    int pointerId = 0;            // 0 for the mouse or the first finger
    GameObject* target = nullptr; // the object the pointer went down on
    GameObject* over = nullptr;   // at a release: the object under the pointer now (a drag's end)
};

} // namespace engine
