// How a scene load treats the scenes already open.
// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

enum class LoadSceneMode {
    Single,   // replaces the open scenes (objects marked to survive stay)
    Additive, // opens beside them
};

} // namespace engine
