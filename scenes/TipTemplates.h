// Authors the hint views: the hint list with its entry template, and the hint detail with the
// tip camera's picture, its step buttons and its change clip.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Template.h"

namespace engine {
class GameObject;
}

class TipTemplates {
public:
    TipTemplates() = delete;

    static constexpr float kChangeLength = 0.3f;

    static engine::GameObject* BuildTipOverview(engine::GameObject* parent);
    static engine::GameObject* BuildTipDetail(engine::GameObject* parent);
    // One entry of the list: a square button with the hint's number and the four state looks.
    static engine::GameObject* BuildTipUnit(engine::GameObject* parent);
};
