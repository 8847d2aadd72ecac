// Scene object hierarchy, activation and the component lifecycle transitions.
// SPDX-License-Identifier: MIT
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/HierarchyRevision.h"
#include "engine/LifecycleCall.h"
#include "engine/Scene.h"

namespace engine {

// Objects form a tree in which a parent's child list, or a scene's root list, owns each node, and
// the raw pointers handed out own nothing. Creating, reparenting and toggling end in
// RefreshActive, which compares the wanted state with the cached mActiveInHierarchy and, on a
// change, runs Awake, OnEnable or OnDisable down the tree. Attach makes the same calls for a
// component added to an already active object. mSiblingIndex mirrors the node's place in its
// owning list, so code that reorders or removes entries must renumber them.
GameObject::GameObject(std::string name, Scene* scene) : mName(std::move(name)), mTransform(*this), mScene(scene) {}

GameObject::~GameObject() {
    HierarchyRevision::Touch();
    // Children first, then components, so nothing outlives what it points at.
    mChildren.clear();
    mComponents.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    if (parent) {
        auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent->mScene));
        GameObject* raw = owned.get();
        raw->mParent = parent;
        raw->mSiblingIndex = parent->mChildren.size();
        parent->mChildren.push_back(std::move(owned));
        HierarchyRevision::Touch();
        // The object has no components yet, so this only settles its active flag; Attach reads
        // that flag to decide whether Awake runs at once.
        raw->RefreshActive();
        return raw;
    }
    Scene& scene = Engine::Current().Scenes().SceneForNewObjects();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene));
    GameObject* raw = owned.get();
    scene.AddRoot(std::move(owned));
    raw->RefreshActive();
    return raw;
}

// Sets only the object's own wish. Under an inactive parent nothing else changes until the parent
// is activated, when RefreshActive reads the wish again.
void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    RefreshActive();
}

void GameObject::SetLayerRecursively(int layer) {
    mLayer = layer;
    for (auto& c : mChildren) c->SetLayerRecursively(layer);
}

void GameObject::RefreshActive() {
    // For a root the scene stands in for the parent, so objects in a scene not yet activated get
    // no Awake.
    bool parentActive = mParent ? mParent->mActiveInHierarchy : (mScene && mScene->IsActivated());
    bool should = mActiveSelf && parentActive && !IsDestroyed();
    // Children depend on this object only through mActiveInHierarchy, so an unchanged value ends
    // the walk for the whole subtree.
    if (should == mActiveInHierarchy) return;
    // Stored before any lifecycle call, so a SetActive made inside one compares against the new
    // state and runs its own nested pass.
    mActiveInHierarchy = should;
    HierarchyRevision::Touch();
    Engine& engine = Engine::Current();
    // Whether a lifecycle call below destroys this object: the engine marks its entry (a weak
    // handle would make every object of a board carry a life flag).
    Engine::RefreshWatch watch(engine, this);
    // Index loops: a lifecycle call may add components or children; those added here are
    // handled by their own creation path. A failing call is logged and the rest of the tree
    // still gets its calls, so one component cannot leave the tree half activated.
    const std::size_t count = mComponents.size();
    for (std::size_t i = 0; i < count && i < mComponents.size(); ++i) {
        Component* c = mComponents[i].get();
        if (c->IsDestroyed()) continue;
        if (should) {
            if (!mActiveInHierarchy) break; // an Awake deactivated us again
            if (!c->mAwoken) {
                // Set before the call: a nested pass started from Awake must not run Awake a
                // second time.
                c->mAwoken = true;
                LifecycleCall::Run(*c, "Awake", [c] { c->Awake(); });
            }
            // Checked afresh because Awake may have deactivated the object, disabled the
            // component, or caused a nested pass that already delivered OnEnable.
            if (mActiveInHierarchy && c->mEnabled && !c->mEnableDelivered) {
                c->mEnableDelivered = true;
                engine.OnEnabled(c);
                LifecycleCall::Run(*c, "OnEnable", [c] { c->OnEnable(); });
            }
        } else {
            engine.Routines().StopAllFor(c);
            // OnDisable goes only to components that were given OnEnable, which keeps the two
            // paired.
            if (c->mEnableDelivered) {
                c->mEnableDelivered = false;
                engine.OnDisabled(c);
                LifecycleCall::Run(*c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    }
    if (watch.Destroyed()) return;
    const std::size_t childCount = mChildren.size();
    for (std::size_t i = 0; i < childCount && i < mChildren.size(); ++i) mChildren[i]->RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->mGameObject = this;
    mComponents.push_back(std::move(component));
    HierarchyRevision::Touch();
    if (!mActiveInHierarchy) return; // Awake waits for activation
    // From here on this follows RefreshActive for a single component: the flags go up before the
    // calls, and the conditions are read again after Awake.
    c->mAwoken = true;
    LifecycleCall::Run(*c, "Awake", [c] { c->Awake(); });
    if (mActiveInHierarchy && c->mEnabled && !c->mEnableDelivered && !c->IsDestroyed()) {
        c->mEnableDelivered = true;
        Engine::Current().OnEnabled(c);
        LifecycleCall::Run(*c, "OnEnable", [c] { c->OnEnable(); });
    }
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    return mParent ? mParent->mChildren : mScene->mRoots;
}

void GameObject::Renumber(std::vector<std::unique_ptr<GameObject>>& list, std::size_t from) {
    for (std::size_t i = from; i < list.size(); ++i) list[i]->mSiblingIndex = i;
}

std::size_t GameObject::SiblingIndex() const { return mSiblingIndex; }

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = SiblingList();
    const std::size_t from = mSiblingIndex;
    // The list holds at least this object, so size() - 1 cannot wrap; a larger index means last
    // place.
    index = std::min(index, list.size() - 1);
    if (index == from) return; // already there: nothing moves (a new cell made last stays last)
    auto at = [&](std::size_t i) { return list.begin() + static_cast<std::ptrdiff_t>(i); };
    // In A B C D, moving A to 2 rotates the first three entries into B C A D; moving D to 1 gives
    // A D B C. The others keep their order.
    if (from < index)
        std::rotate(at(from), at(from + 1), at(index + 1));
    else
        std::rotate(at(index), at(from), at(from + 1));
    // Only entries between the old and new places have shifted.
    for (std::size_t i = std::min(from, index); i <= std::max(from, index); ++i) list[i]->mSiblingIndex = i;
    HierarchyRevision::Touch();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(SiblingList().size() - 1); }

// Hands ownership to the caller, who must put the object in another list or it is freed. mScene
// stays set, which SetParent relies on when the object becomes a root.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    HierarchyRevision::Touch();
    if (!mParent) return mScene->DetachRoot(this);
    auto& list = mParent->mChildren;
    const std::size_t i = mSiblingIndex;
    auto owned = std::move(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    Renumber(list, i);
    mParent = nullptr;
    return owned;
}

// Removes any number of dead children in one pass with a single renumbering; the survivors keep
// their order.
void GameObject::ReleaseDeadChildren() {
    mHasDeadChildren = false;
    std::erase_if(mChildren, [](const std::unique_ptr<GameObject>& c) { return c->IsDestroyed(); });
    Renumber(mChildren, 0);
    HierarchyRevision::Touch();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    mScene = scene;
    for (auto& c : mChildren) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused too.
    // It comes before detaching, so a refusal leaves the tree unchanged.
    for (GameObject* p = parent; p; p = p->mParent)
        if (p == this) throw std::logic_error("cannot parent \"" + Path() + "\" under its own descendant");
    // Read while the old parent is still linked, since world values depend on the chain above.
    Vec3 worldPos = mTransform.Position();
    float worldRot = mTransform.RotationZ();
    Vec2 worldScale = mTransform.LossyScale();
    auto owned = DetachFromParent();
    HierarchyRevision::Touch();
    if (parent) {
        mParent = parent;
        if (parent->mScene != mScene) SetSceneRecursive(parent->mScene);
        mSiblingIndex = parent->mChildren.size();
        parent->mChildren.push_back(std::move(owned));
    } else {
        mScene->AddRoot(std::move(owned));
    }
    if (worldPositionStays) {
        mTransform.SetPosition(worldPos);
        float parentRot = parent ? parent->mTransform.RotationZ() : 0.0f;
        Vec2 parentScale = parent ? parent->mTransform.LossyScale() : Vec2{1, 1};
        // A world rotation of 90 under a parent at 30 becomes 60 locally.
        mTransform.localRotationZ = worldRot - parentRot;
        // World scale 2 under a parent scale of 4 gives 0.5. A parent scale of zero gives 0
        // instead of a division by zero, and z is left alone.
        mTransform.localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                                 parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f, mTransform.localScale.z};
    }
    // Last, so lifecycle calls see the new parent and the final transform.
    RefreshActive();
}

GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) return const_cast<GameObject*>(this);
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view{};
    for (auto& c : mChildren) {
        if (c->Name() != first) continue;
        if (rest.empty()) return c.get();
        // A failed search below one match goes on to the next sibling of the same name, so "a/b"
        // is found even if only the second "a" has a "b".
        if (GameObject* g = c->Find(rest)) return g;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = Name();
    for (GameObject* p = mParent; p; p = p->mParent) path = p->Name() + "/" + path;
    return path;
}

// Only marks the subtree and its components; nothing is freed and no lifecycle call runs here.
void GameObject::MarkPendingDestroy() {
    HierarchyRevision::Touch();
    mPendingDestroy = true;
    for (auto& c : mComponents) c->mPendingDestroy = true;
    for (auto& ch : mChildren) ch->MarkPendingDestroy();
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->mParent) object = object->mParent; // the whole tree survives
    SceneManager& scenes = Engine::Current().Scenes();
    Scene& keep = scenes.PersistentScene();
    if (object->mScene == &keep) return;
    auto owned = object->mScene->DetachRoot(object);
    // Must precede RefreshActive, which asks the root's scene whether it is activated.
    object->SetSceneRecursive(&keep);
    keep.AddRoot(std::move(owned));
    object->RefreshActive();
}

} // namespace engine
