// The editor's mouse and keys on the board: a press selects the cell under it, keys edit the
// selected cell; also takes the background solver's answer each frame.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"

class EditorTools;
class LevelEditorSession;

class EditorControls : public engine::Component {
public:
    LevelEditorSession* Session = nullptr;
    EditorTools* Tools = nullptr;

protected:
    void Update() override;

private:
    bool mWasHeld = false;
};
