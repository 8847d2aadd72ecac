// View groups: alpha and interactivity folded over the groups above an object.
// SPDX-License-Identifier: MIT
#include "engine/render/ViewGroup.h"

#include "engine/GameObject.h"

namespace engine {
namespace {
// Works out the alpha and interactivity in force at an object by walking from it up through its
// parents and folding in each enabled ViewGroup on the way. Nothing is cached, so each query sees
// the groups' current values.
template <class F>
void ForEachGroup(const GameObject& object, F&& fn) {
    for (const GameObject* g = &object; g; g = g->Parent())
        for (auto& c : g->Components())
            if (auto* vg = dynamic_cast<ViewGroup*>(c.get()); vg && vg->Enabled()) fn(*vg);
}
} // namespace

float ViewGroup::AlphaAt(const GameObject& object) {
    float a = 1.0f;
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25, and no group at all leaves 1.
    ForEachGroup(object, [&](ViewGroup& g) { a *= g.alpha; });
    return a;
}

bool ViewGroup::InteractableAt(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](ViewGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool ViewGroup::BlocksRaycastsAt(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](ViewGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

float* ViewGroup::AnimatableFloat(std::string_view name) {
    if (name == "alpha") return &alpha;
    return Component::AnimatableFloat(name);
}

} // namespace engine
