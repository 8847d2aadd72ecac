// The templates of the gameplay page, the settings page and the colouring-plan prompt.
// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class GameObject;
}

class GamePlayTemplate {
public:
    GamePlayTemplate() = delete;

    // Top bar: back, level label with the chapter icon, settings. Bottom bar: undo, restart,
    // hint. The mask over all of it while a jump plays out.
    static engine::GameObject* BuildGamePlay(engine::GameObject* parent);
    // The switches of music, sound effects and story, the language buttons, in development
    // builds the two unlock buttons, and the back button.
    static engine::GameObject* BuildSetting(engine::GameObject* parent);
    // The prompt's card with its question and the two answer buttons; inactive until opened.
    static engine::GameObject* BuildDrawPlanSelect(engine::GameObject* parent);
};
