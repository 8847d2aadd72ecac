// Keys the game and the tools react to.
// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// One line per kind of key.
// clang-format off
enum class KeyCode {
    None,
    Escape, Return, Space, Backspace, Tab,
    Left, Right, Up, Down,
    PageUp, PageDown, Home, End,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Plus, Minus, // also "=" (the plus key unshifted) and the keypad's
    Shift,       // either shift key
    Count
};
// clang-format on

} // namespace engine
