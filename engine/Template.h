// A template is a builder function that makes a fresh object tree under a parent.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace engine {

class GameObject;

// "Copying the template" calls the builder: each call makes a new, independent tree, placed
// under parent with the template's own local position, rotation and scale.
using Template = std::function<GameObject*(GameObject* parent)>;

} // namespace engine
