// The template of the coach mark laid over the gameplay page.
// SPDX-License-Identifier: MIT
#pragma once

class CoachMark;

namespace engine {
class GameObject;
}

class CoachMarkTemplate {
public:
    CoachMarkTemplate() = delete;

    // Heights of the gameplay page's bars the card keeps clear of (design units).
    static constexpr float kTopBar = 170.0f;
    static constexpr float kBottomBar = 190.0f;

    // A hidden object stretched over parent: the ring's four gold sides and the card with its
    // words, none of which takes a press.
    static CoachMark* Build(engine::GameObject* parent);
};
