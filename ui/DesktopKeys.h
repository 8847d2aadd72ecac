// The desktop's keys beside the mouse, and a controller's buttons for the same actions (NavInput):
// Escape (B) goes back or closes the top popup, Start opens the settings, and the undo, restart
// and hint keys (X, Y) press the gameplay page's buttons.
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Component.h"

class UIBase;

// A key acts by clicking the very button a player would press, so it obeys the same rules: a
// hidden or locked button does nothing, and the gameplay keys wait while the input mask is up
// or a popup covers the page. Main thread only.
class DesktopKeys : public engine::Component {
public:
    // The topmost shown popup that covers the page under it, or nullptr. The random words lie
    // beside the board and leave the page usable, so they never cover it.
    static UIBase* TopCoveringPopup();
    // Clicks the button named name under root when it is shown and pressable; true if it did.
    static bool ClickButton(engine::GameObject* root, std::string_view name);

    // What Escape does now: clicks the top popup's close button; on the gameplay page drops the
    // board's selection; else clicks the current page's back or close button (the gameplay
    // page's asks before leaving a level with jumps made). True when it did something.
    static bool Back();
    // Presses the current page's settings button, when no popup covers it; true if it did.
    static bool OpenSettings();

protected:
    void Update() override;
};
