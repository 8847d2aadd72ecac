// Alpha and interactivity for a whole subtree of views (a page, a popup).
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Component.h"

namespace engine {

class GameObject;

class ViewGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;     // buttons below react to presses
    bool blocksRaycasts = true;   // elements below can be hit at all

    // Products and conjunctions over the active groups from the object up.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

    // "alpha".
    float* AnimatableFloat(std::string_view name) override;
};

} // namespace engine
