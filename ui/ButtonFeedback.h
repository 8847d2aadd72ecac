// Gives every button of a view its press zoom and click sound, so a button cannot miss them.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"

// Sits on the UI root, which every view and overlay button lies under. When it is enabled, and
// whenever the scene trees change, each button under it that lacks a ButtonZoomAnim or a UISound
// gets one: buttons made later (list entries from a pool) are covered too. A button given its
// own UISound beforehand keeps it (and its sound). Main thread only.
class ButtonFeedback : public engine::Component {
public:
    // Adds the zoom and the click sound to every button under root, shown or not, that lacks them.
    static void Attach(engine::GameObject& root);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::uint64_t mRevision = 0;
};
