// The one table from keys and controller buttons to navigation actions: every reader of
// actions (the focus, the board cursor, the gameplay keys) asks here, so a controller does
// exactly what the keyboard does.
// SPDX-License-Identifier: MIT
#pragma once

#include <span>

#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/PadButton.h"
#include "ui/NavAction.h"

class NavInput {
public:
    struct Binding {
        NavAction action;
        engine::KeyCode key = engine::KeyCode::None;
        engine::PadButton pad = engine::PadButton::None;
        // The key counts only with Shift held (true) or only without it (false); the
        // controller's buttons ignore Shift.
        bool shift = false;
    };
    static std::span<const Binding> Bindings();

    // Whether the action was asked for in this frame: a press, or for the directions and
    // Next / Previous also a held key's or button's repeat.
    static bool Triggered(const engine::Input& input, NavAction action);
    // Whether any navigation action was asked for in this frame.
    static bool AnyTriggered(const engine::Input& input);
    // Whether the action repeats while held.
    static bool Repeats(NavAction action);
};
