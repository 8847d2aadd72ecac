// Names of keys and controller buttons as scripts and settings write them ("F2", "U", "Escape",
// "A", "DPadDown").
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/KeyCode.h"
#include "engine/PadButton.h"

namespace engine {

class KeyNames {
public:
    // KeyCode::None for a name that is not a key. Letters are upper case ("U").
    static KeyCode FromName(std::string_view name);
    // PadButton::None for a name that is not a controller button ("A", "Start", "DPadLeft").
    static PadButton PadFromName(std::string_view name);
    // The name PadFromName reads back; empty for None.
    static std::string_view PadName(PadButton button);
};

} // namespace engine
