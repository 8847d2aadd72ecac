// Finds an object by name anywhere under a root, for tests that look into built views.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/GameObject.h"

namespace testsupport {

// The first object named name in root's tree (root itself included, depth first), or nullptr.
inline engine::GameObject* FindNamed(engine::GameObject* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    if (root->Name() == name) return root;
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
        if (engine::GameObject* found = FindNamed(root->Child(i), name)) return found;
    return nullptr;
}

} // namespace testsupport
