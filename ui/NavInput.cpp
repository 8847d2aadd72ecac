// The key and controller table of the navigation actions.
// SPDX-License-Identifier: MIT
#include "ui/NavInput.h"

namespace {
using engine::KeyCode;
using engine::PadButton;
// The board keeps its keys (arrows, Enter, Z, R, H, Escape); Shift with an arrow pans a
// zoomed board instead, so the arrows here want no Shift.
constexpr NavInput::Binding kBindings[] = {
    {NavAction::Up, KeyCode::Up, PadButton::DPadUp},
    {NavAction::Down, KeyCode::Down, PadButton::DPadDown},
    {NavAction::Left, KeyCode::Left, PadButton::DPadLeft},
    {NavAction::Right, KeyCode::Right, PadButton::DPadRight},
    {NavAction::Next, KeyCode::Tab, PadButton::RightShoulder},
    {NavAction::Previous, KeyCode::Tab, PadButton::LeftShoulder, true},
    {NavAction::Press, KeyCode::Return, PadButton::A},
    {NavAction::Press, KeyCode::Space},
    {NavAction::Back, KeyCode::Escape, PadButton::B},
    {NavAction::Undo, KeyCode::Z, PadButton::X},
    {NavAction::Undo, KeyCode::Backspace},
    {NavAction::Restart, KeyCode::R},
    {NavAction::Hint, KeyCode::H, PadButton::Y},
    {NavAction::Settings, KeyCode::None, PadButton::Start},
};
} // namespace

// The span refers to a constant table that lives as long as the program, so callers may keep it.
std::span<const NavInput::Binding> NavInput::Bindings() { return kBindings; }

bool NavInput::Repeats(NavAction action) {
    switch (action) {
    case NavAction::Up:
    case NavAction::Down:
    case NavAction::Left:
    case NavAction::Right:
    case NavAction::Next:
    case NavAction::Previous: return true;
    // An action added to the enum acts once per press unless it is listed above.
    default: return false;
    }
}

// An action may have several rows, as Press has for Return and Space; the first row that fires
// settles the answer.
bool NavInput::Triggered(const engine::Input& input, NavAction action) {
    const bool repeats = Repeats(action);
    const bool shift = input.GetKey(KeyCode::Shift);
    for (const Binding& b : kBindings) {
        if (b.action != action) continue;
        // Shift must match the row exactly. That tells the two Tab rows apart, Tab alone being
        // Next and Shift+Tab Previous, and it also means that Shift+Z is not Undo.
        if (b.key != KeyCode::None && b.shift == shift &&
            (repeats ? input.GetKeyRepeat(b.key) : input.GetKeyDown(b.key)))
            return true;
        // Tested apart from the key, so a row with no key, such as Settings, can still fire.
        if (b.pad != PadButton::None && (repeats ? input.GetPadButtonRepeat(b.pad) : input.GetPadButtonDown(b.pad)))
            return true;
    }
    return false;
}

bool NavInput::AnyTriggered(const engine::Input& input) {
    // Goes by rows, so an action with two rows may be asked twice, which cannot change the answer.
    for (const Binding& b : kBindings)
        if (Triggered(input, b.action)) return true;
    return false;
}
