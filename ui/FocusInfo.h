// What the focused control is, as the player sees it: for a screen reader or any other listener.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace engine {
class GameObject;
}

struct FocusInfo {
    enum class Kind {
        Button, // presses once
        Switch, // on or off (music, sound)
        Choice, // one of a row, chosen or not (story or play only, the languages)
        Board,  // the board's cell cursor has the focus
    };
    // The focused button's object; nullptr for the board.
    engine::GameObject* object = nullptr;
    Kind kind = Kind::Button;
    // The words on screen that name it: its own text, or the row's for a switch or a choice.
    std::string label;
    // The row it sits in, for a choice ("Story text" for "Play only"); else empty.
    std::string group;
    // The words its state shows ("On", "Off") when they differ from the label; else empty.
    std::string stateText;
    // A switch is on, a choice chosen; absent for plain buttons and the board.
    std::optional<bool> on;
};
