// One loaded scene: its key, its root objects, and whether it has been activated.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string key, std::uint64_t handle, bool persistent);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Key() const { return mKey; }
    std::uint64_t Handle() const { return mHandle; }
    // Objects of a scene held inactive after loading are not active in the hierarchy
    // (and get no lifecycle calls) until the scene is activated.
    bool IsActivated() const { return mActivated; }
    // The scene that keeps objects marked to survive scene loads.
    bool IsPersistent() const { return mPersistent; }

    std::vector<GameObject*> RootObjects() const;
    // Allocation-free access for walks made every frame (drawing, hit tests).
    std::size_t RootCount() const { return mRoots.size(); }
    GameObject* Root(std::size_t index) const { return mRoots[index].get(); }
    // A root object by name, or an object by path below a root ("Root/Child").
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;

    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);
    std::size_t RootIndex(const GameObject* root) const;

    std::string mKey;
    std::uint64_t mHandle;
    bool mPersistent;
    bool mActivated = false;
    bool mReplacesOnActivate = false; // loaded in single mode, held inactive
    std::vector<std::unique_ptr<GameObject>> mRoots;
};

} // namespace engine
