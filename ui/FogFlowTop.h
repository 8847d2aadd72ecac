// The fog that covers a page switch: its "flow" clip sounds the fog cue and hides the fog at its end.
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/AnimationPlayer.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// Sits on the fog object together with its animation player, so the clip's events reach it.
class FogFlowTop : public engine::Component {
public:
    static constexpr std::string_view animparam_flow00 = "flow";

    engine::Ref<engine::AnimationPlayer> Anim_Component;

    FogFlowTop();

    // Shows the fog object and fires "flow".
    void FogFlow();
    // Hides the fog object (the clip's end).
    void HideSelf();
    // Plays the fog sound effect (the clip's sound cue).
    void UISound_Fog();
};
