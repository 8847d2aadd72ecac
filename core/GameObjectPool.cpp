// Object pool bookkeeping: activate on hand-out, deactivate on return.
// SPDX-License-Identifier: MIT
#include "core/GameObjectPool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameObject.h"

namespace Tovrin::Core {

// Recycles scene objects through two lists of plain pointers. Handing one out takes it from the
// free stack, or makes it from the template when the stack is empty, then activates and lists it
// as in use. Returning it, singly or all at once, deactivates it and puts it back on the stack.
GameObjectPool::GameObjectPool(engine::Template rTemplate, engine::GameObject* mParentObject)
    : mParent(mParentObject), mTemplate(std::move(rTemplate)) {
    // Tests the member because the parameter has already been moved from.
    if (!mTemplate) throw std::invalid_argument("GameObjectPool needs a template");
}

GameObjectPool::GameObjectPool(engine::Template rTemplate, engine::GameObject* mParentObject, int nCount)
    : GameObjectPool(std::move(rTemplate), mParentObject) {
    for (int i = 0; i < nCount; ++i) {
        engine::GameObject* obj = CreateGameObject();
        obj->SetActive(false);
        mFreeStack.push_back(obj);
    }
}

// Puts the new object in neither list; the caller does that.
engine::GameObject* GameObjectPool::CreateGameObject() {
    engine::GameObject* obj = mTemplate(mParent);
    if (!obj) throw std::logic_error("GameObjectPool template made no object");
    if (obj->Parent() != mParent) obj->SetParent(mParent, false); // keeps the local placement
    return obj;
}

engine::GameObject* GameObjectPool::Allocate() {
    engine::GameObject* obj;
    if (!mFreeStack.empty()) {
        obj = mFreeStack.back();
        mFreeStack.pop_back();
    } else {
        obj = CreateGameObject();
    }
    obj->SetActive(true);
    mUseList.push_back(obj);
    return obj;
}

void GameObjectPool::Free(engine::GameObject* rObjectUnit) {
    rObjectUnit->SetActive(false);
    auto it = std::find(mUseList.begin(), mUseList.end(), rObjectUnit);
    if (it != mUseList.end()) mUseList.erase(it);
    mFreeStack.push_back(rObjectUnit);
}

// Keeps hand-out order: with A, B, C in use, C ends on top and the next Allocate returns it first.
void GameObjectPool::ResetFrame() {
    for (engine::GameObject* obj : mUseList) {
        obj->SetActive(false);
        mFreeStack.push_back(obj);
    }
    mUseList.clear();
}

void GameObjectPool::ClearAll() {
    for (engine::GameObject* obj : mUseList) obj->SetActive(false);
    mUseList.clear();
    mFreeStack.clear();
}

} // namespace Tovrin::Core
