// Names of keys as scripts and settings write them ("F2", "U", "Escape").
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/KeyCode.h"

namespace engine {

class KeyNames {
public:
    // KeyCode::None for a name that is not a key. Letters are upper case ("U").
    static KeyCode FromName(std::string_view name);
};

} // namespace engine
