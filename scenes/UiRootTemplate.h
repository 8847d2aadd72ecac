// Builds the UI root: a canvas with the page and popup groups, the fog, the watch-board button,
// the start-up overlay and the UI manager with its view lists.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/AnimationClip.h"
#include "engine/GameObject.h"

class UiRootTemplate {
public:
    static constexpr float kFogLength = 0.6f;
    static constexpr float kFogSoundCue = 0.1f;

    // The "flow" clip: the fog thickens and clears, sounding at its cue and hiding at its end.
    static engine::AnimationClip FogClip();
    // The root object "UIRoot" (under parent, or a scene root). The manager is not initialised:
    // the game manager calls UIManager::Initialize at the end of its start-up.
    static engine::GameObject* Build(engine::GameObject* parent = nullptr);
};
