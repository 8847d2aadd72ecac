// View graphics: alpha through view groups, animatable colour.
// SPDX-License-Identifier: MIT
#include "engine/render/Graphic.h"

#include "engine/GameObject.h"
#include "engine/render/ColorChannels.h"
#include "engine/render/RectTransform.h"
#include "engine/render/ViewGroup.h"

namespace engine {

// Works out opacity and rectangle from the object on each call, caching neither, and lends out the
// colour's channels by name for animation.
float Graphic::EffectiveAlpha() const { return color.a * ViewGroup::AlphaAt(gameObject()); }

RectTransform* Graphic::Rect() const { return gameObject().GetComponent<RectTransform>(); }

float* Graphic::AnimatableFloat(std::string_view name) {
    // Channel names are tried first, so the base class sees only the names that are left.
    if (float* f = ColorChannels::Find(color, name)) return f;
    return Component::AnimatableFloat(name);
}

} // namespace engine
