// Keeps the player's reduced-motion and text-size settings on everything the open scenes hold.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"

// Lives in the game scene. When it is enabled, whenever the scene trees change and whenever the
// settings (or the system's wish for less motion) change, it walks every object of every open
// scene, shown or not: each canvas draws its labels at the chosen text size (the toast too); under
// reduced motion each animation player plays its reduced clips (fades for what moves), each
// button keeps its size when pressed and the starry sky stands still. Main thread only.
class AccessibilityKeeper : public engine::Component {
public:
    // Puts the settings on root and everything under it.
    static void Apply(engine::GameObject& root, bool bReducedMotion, float textScale);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ApplyToOpenScenes();
    std::uint64_t mRevision = 0;
    std::uint64_t mSettingsRevision = 0;
    bool mReducedMotion = false;
};
