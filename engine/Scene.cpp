// Scene root bookkeeping.
// SPDX-License-Identifier: MIT
#include "engine/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/HierarchyRevision.h"

namespace engine {

// Owns the root objects of one scene in order. Each root's mSiblingIndex mirrors its place in the
// list, so a root is located without a search, and adding or detaching one must keep the two in
// step and touch the hierarchy revision.
Scene::Scene(std::string key, std::uint64_t handle, bool persistent)
    : mKey(std::move(key)), mHandle(handle), mPersistent(persistent) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(mRoots.size());
    for (auto& r : mRoots) out.push_back(r.get());
    return out;
}

GameObject* Scene::Find(std::string_view path) const {
    std::string_view first = path.substr(0, path.find('/'));
    for (auto& r : mRoots) {
        if (r->Name() != first) continue;
        if (first.size() == path.size()) return r.get();
        // Roots may share a name, so a miss below one goes on to the next: "A/B" tries each root
        // named A.
        if (GameObject* g = r->Find(path.substr(first.size() + 1))) return g;
    }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
    root->mSiblingIndex = mRoots.size();
    mRoots.push_back(std::move(root));
    HierarchyRevision::Touch();
}

std::size_t Scene::RootIndex(const GameObject* root) const {
    const std::size_t i = root->mSiblingIndex;
    if (i < mRoots.size() && mRoots[i].get() == root) return i;
    throw std::logic_error("object is not a root of scene " + mKey);
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
    std::size_t i = RootIndex(root);
    auto owned = std::move(mRoots[i]);
    mRoots.erase(mRoots.begin() + static_cast<std::ptrdiff_t>(i));
    // Roots behind the removed one moved down a place; with stale indices RootIndex would reject
    // them.
    GameObject::Renumber(mRoots, i);
    HierarchyRevision::Touch();
    return owned;
}

} // namespace engine
