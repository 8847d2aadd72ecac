// Buttons of a game controller, by their place on a standard pad (A is the bottom face button).
// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// clang-format off
enum class PadButton {
    None,
    A, B, X, Y,
    Back, Guide, Start,
    LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};
// clang-format on

} // namespace engine
