// Plays the board from the keyboard or a controller: the arrows (d-pad, left stick) move a
// visible cursor cell, Enter (A) presses it.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "board/NodePosition.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
class FocusNavigator;
class GridGraph;
class LevelRunManager;

// Enter presses the cell under the cursor the way a tap does, so the level run's rules (pause,
// a jump under way) apply unchanged; keys act only while the gameplay page takes keys (no mask,
// no covering popup). The cursor shows from the first arrow key and hides when the mouse or a
// finger is used. Main thread only.
class BoardCursor : public engine::Component {
public:
    // The focus of the views: the arrows bring it to the board, and the cell is pressed only
    // while the board has it (Tab may have taken it to a button). Empty: the board always has it.
    engine::Ref<FocusNavigator> Focus;
    static constexpr const char* kCursorSpriteKey = "sprites/ui/cursor.svg";

    // The cell under the cursor, when it shows.
    std::optional<NodePosition> Cell() const { return mShown ? std::optional<NodePosition>(mCell) : std::nullopt; }
    // The cursor's picture object (a child of the cell it marks), or nullptr.
    engine::GameObject* CursorObject() const;

protected:
    void Update() override;

private:
    // Moves the cursor one cell in the direction, skipping positions with no cell.
    void Move(LevelRunManager& run, NodePosition step);
    // Keeps the picture on the cell at mCell (the board may have been rebuilt); hidden while the
    // board does not have the focus.
    void Place(LevelRunManager* run, bool focused);

    NodePosition mCell{0, 0};
    const GridGraph* mBoard = nullptr; // the board mCell belongs to
    bool mShown = false;
    engine::Ref<engine::GameObject> mCursor;
};
