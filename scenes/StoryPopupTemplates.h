// The templates of the story popups (start word, random words) and the game-over popup, with
// their clips: "speak", the word clip driven by "ToPlay", and "open"/"close".
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/GameObject.h"

class StoryPopupTemplates {
public:
    // Seconds the start word is on show before the popup closes itself.
    static constexpr float kSpeakLength = 7.0f;
    // Seconds one random word is on show (fade in, hold, fade out).
    static constexpr float kWordLength = 4.0f;

    static engine::GameObject* BuildGameOver(engine::GameObject* parent);
    static engine::GameObject* BuildStartWord(engine::GameObject* parent);
    static engine::GameObject* BuildRandomWords(engine::GameObject* parent);
};
