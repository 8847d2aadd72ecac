// Plays the board from the keyboard: the arrow keys move a visible cursor cell, Enter presses it.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "board/NodePosition.h"
#include "engine/Component.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
class GridGraph;
class LevelRunManager;

// Enter presses the cell under the cursor the way a tap does, so the level run's rules (pause,
// a jump under way) apply unchanged; keys act only while the gameplay page takes keys (no mask,
// no covering popup). The cursor shows from the first arrow key and hides when the mouse or a
// finger is used. Main thread only.
class BoardCursor : public engine::Component {
public:
    static constexpr engine::KeyCode kPressKey = engine::KeyCode::Return;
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
    // Keeps the picture on the cell at mCell (the board may have been rebuilt).
    void Place(LevelRunManager* run);

    NodePosition mCell{0, 0};
    const GridGraph* mBoard = nullptr; // the board mCell belongs to
    bool mShown = false;
    engine::Ref<engine::GameObject> mCursor;
};
