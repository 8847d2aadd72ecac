// A pool of scene objects made from one template, deactivated and reused, never destroyed.
// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Template.h"

namespace engine {
class GameObject;
}

namespace Tovrin::Core {

class GameObjectPool {
public:
    GameObjectPool(engine::Template rTemplate, engine::GameObject* mParentObject);
    // Makes nCount objects in advance, inactive.
    GameObjectPool(engine::Template rTemplate, engine::GameObject* mParentObject, int nCount);

    engine::GameObject* Allocate();
    // Each handed-out object is to be freed exactly once.
    void Free(engine::GameObject* rObjectUnit);
    void ResetFrame();
    // Forgets every object; they stay in the scene, inactive.
    void ClearAll();
    engine::GameObject* CreateGameObject();

    const std::vector<engine::GameObject*>& UseList() const { return mUseList; }
    std::size_t FreeCount() const { return mFreeStack.size(); }

private:
    std::vector<engine::GameObject*> mUseList;
    std::vector<engine::GameObject*> mFreeStack;
    engine::GameObject* mParent;
    engine::Template mTemplate;
};

} // namespace Tovrin::Core
