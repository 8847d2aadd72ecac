// The desktop's keys beside the mouse: Escape goes back or closes the top popup, and the undo,
// restart and hint keys press the gameplay page's buttons.
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/KeyCode.h"

class UIBase;

// A key acts by clicking the very button a player would press, so it obeys the same rules: a
// hidden or locked button does nothing, and the gameplay keys wait while the input mask is up
// or a popup covers the page. Main thread only.
class DesktopKeys : public engine::Component {
public:
    static constexpr engine::KeyCode kBackKey = engine::KeyCode::Escape;
    static constexpr engine::KeyCode kUndoKey = engine::KeyCode::Z;
    static constexpr engine::KeyCode kUndoKey2 = engine::KeyCode::Backspace;
    static constexpr engine::KeyCode kRestartKey = engine::KeyCode::R;
    static constexpr engine::KeyCode kHintKey = engine::KeyCode::H;
    // Answers the leave question with Leave.
    static constexpr engine::KeyCode kConfirmKey = engine::KeyCode::Return;

    // The topmost shown popup that covers the page under it, or nullptr. The random words lie
    // beside the board and leave the page usable, so they never cover it.
    static UIBase* TopCoveringPopup();
    // Clicks the button named name under root when it is shown and pressable; true if it did.
    static bool ClickButton(engine::GameObject* root, std::string_view name);

    // What Escape does now: clicks the top popup's close button; on the gameplay page drops the
    // board's selection; else clicks the current page's back or close button (the gameplay
    // page's asks before leaving a level with jumps made). True when it did something.
    static bool Back();

protected:
    void Update() override;
};
