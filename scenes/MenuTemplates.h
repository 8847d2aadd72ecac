// The templates of the main menu, the level select with its chapter and level entries, the
// studio popup with the credits, and the chapter-end popup.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/GameObject.h"

class MenuTemplates {
public:
    static engine::GameObject* MainMenu(engine::GameObject* parent);
    static engine::GameObject* LevelSelect(engine::GameObject* parent);
    static engine::GameObject* ChapterItem(engine::GameObject* parent);
    static engine::GameObject* LevelItem(engine::GameObject* parent);
    static engine::GameObject* StudioPopup(engine::GameObject* parent);
    // Not among the UI manager's popups: nothing opens it yet.
    static engine::GameObject* ChapterPopup(engine::GameObject* parent);
    // The closing screen after the last chapter: the same view, its own words, to the main menu.
    static engine::GameObject* EndingPopup(engine::GameObject* parent);

    // How long the chapter-end popup stays before it leads to the level select.
    static constexpr float kChapterPopupLength = 0.6f;
};
