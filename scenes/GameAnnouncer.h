// Builds the game scene's announcer and wires it to what it tells: the views as they open, the
// level starts, the player's level run (moves and the win), the keyboard cursor, the coach marks,
// the toasts and the "no win from here" watch, with the engine's announcement sink and the system
// texts.
// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

class Announcer;
class BoardCursor;
class CoachGuide;
class GameManager;
class LocalizationManager;
class UIBase;
class UIManager;

class GameAnnouncer {
public:
    GameAnnouncer() = delete;

    // Makes "Announcer" with its component. `ui` may be null (no views to watch); `popups` are
    // the views made outside the UI manager (the chapter end, the leave question, ...), which
    // are read out whole when they open.
    static Announcer& Build(GameManager& game, UIManager* ui, LocalizationManager& texts, BoardCursor* cursor,
                            CoachGuide* coach, const std::vector<UIBase*>& popups);
};
