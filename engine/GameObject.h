// A scene object: name, active flag, layer, parent and ordered children, transform, components.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new root object in the scene being built (during a scene load) or else the active
    // scene, or a new last child of parent.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    Transform& GetTransform() { return mTransform; }
    const Transform& GetTransform() const { return mTransform; }
    Scene* GetScene() const { return mScene; }

    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }
    void SetLayerRecursively(int layer);

    GameObject* Parent() const { return mParent; }
    // Moves the object under a new parent (nullptr: a root of its scene). With
    // worldPositionStays the world position is kept, else the local values are.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    std::size_t ChildCount() const { return mChildren.size(); }
    GameObject* Child(std::size_t index) const { return mChildren.at(index).get(); }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by '/'-separated names ("Canvas/Panel/Button"); nullptr when absent.
    GameObject* Find(std::string_view path) const;
    // The '/'-separated names from the scene root down to this object.
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : mChildren)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return;
        for (auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : mChildren) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->mParent)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }
    // Room for count components in all, for a builder that knows how many it adds.
    void ReserveComponents(std::size_t count) { mComponents.reserve(count); }

    // Keeps this root object (and its tree) across single scene loads.
    static void DontDestroyOnLoad(GameObject* object);

private:
    friend class Engine;
    friend class Scene;
    friend class Object;
    friend class SceneManager;

    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachFromParent();
    void SetSceneRecursive(Scene* scene);
    // The list this object sits in: its parent's children or its scene's roots.
    std::vector<std::unique_ptr<GameObject>>& SiblingList();
    // Puts each entry's position from `from` on into its sibling index.
    static void Renumber(std::vector<std::unique_ptr<GameObject>>& list, std::size_t from);
    // Frees the children destroyed in this round of end-of-frame destruction, in one pass.
    void ReleaseDeadChildren();
    // Recomputes the active-in-hierarchy flag here and below, making the lifecycle calls.
    void RefreshActive();
    void MarkPendingDestroy();

    // The flags and the layer first: they fit in the room Object leaves after its own.
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mHasDeadChildren = false; // queued for ReleaseDeadChildren
    int mLayer = 0;
    Transform mTransform;
    Scene* mScene = nullptr;
    GameObject* mParent = nullptr;
    std::vector<std::unique_ptr<GameObject>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    // Position in SiblingList(), kept up to date by every change to that list, so sibling
    // queries and moves cost nothing per sibling on a board of thousands of cells.
    std::size_t mSiblingIndex = 0;
};

} // namespace engine
