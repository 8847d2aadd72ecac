// What the player asks for with a key or a controller button, whichever they hold.
// SPDX-License-Identifier: MIT
#pragma once

// The directions and Next / Previous repeat while held; the others act once per press.
enum class NavAction {
    Up,
    Down,
    Left,
    Right,
    Next,     // the next control in the view's order (Tab)
    Previous, // the one before (Shift+Tab)
    Press,    // presses the focused control, or the board's cursor cell
    Back,     // as the screen's back button; first lets a selected piece go
    Undo,
    Restart,
    Hint,
    Settings,
};
