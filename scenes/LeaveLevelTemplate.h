// The template of the "Leave this level?" question.
// SPDX-License-Identifier: MIT
#pragma once

class LeaveLevelPopupView;

namespace engine {
class GameObject;
}

class LeaveLevelTemplate {
public:
    LeaveLevelTemplate() = delete;

    // Over the blurred page: a card with the question, a line on what leaving costs, and the
    // Leave and Stay ("CloseBtn") buttons. Hidden until asked.
    static LeaveLevelPopupView* Build(engine::GameObject* parent);
};
