// Scene loads, activations and unloads, carried out at the end-of-frame fixed point.
// SPDX-License-Identifier: MIT
#include "engine/SceneManager.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

// Queues scene loads, activations and unloads as requests that hand back a task at once, and
// carries them out when ProcessPending runs. A load finds its builder by key, runs it into a new
// scene and activates that scene now or on a later request. While a builder runs, mBuilding
// receives new root objects; otherwise they go to mActive. Requests name scenes by handle, and
// handles are not reused, so one for a closed scene fails instead of hitting another. The builder
// map is created on first use, so static initialisers can register into it in any order.
std::map<std::string, SceneManager::Registration>& SceneManager::Builders() {
    static std::map<std::string, Registration> builders;
    return builders;
}

void SceneManager::Register(std::string key, Builder builder) { Register(std::move(key), std::move(builder), nullptr); }

void SceneManager::Register(std::string key, Builder builder, Preparation prepare) {
    // Registering a key again replaces its earlier builder and preparation.
    Builders()[std::move(key)] = Registration{std::move(builder), std::move(prepare)};
}

bool SceneManager::IsRegistered(const std::string& key) { return Builders().count(key) > 0; }

// The persistent scene has handle 0, while the others count from 1, and it stays outside mScenes.
// So Get and FindByKey do not return it, and an unload request cannot close it.
SceneManager::SceneManager() : mPersistent(std::make_unique<Scene>("DontDestroyOnLoad", 0, true)) {
    mPersistent->mActivated = true;
}

SceneManager::~SceneManager() = default;

Task<std::uint64_t> SceneManager::LoadSceneAsync(std::string key, LoadSceneMode mode, bool activateOnLoad) {
    Pending p{Pending::Kind::Load, std::move(key), mode, activateOnLoad, 0, {}, {}, {}};
    auto it = Builders().find(p.key);
    if (it != Builders().end() && it->second.prepare) {
        try {
            // Preparation starts with the request, not when the queue is processed. An unknown key
            // is not reported here; DoLoad fails the task for it.
            p.ready = it->second.prepare();
        } catch (...) {
            // A preparation that throws at once is turned into a failed task, so the caller sees
            // the error through the load's task in either case.
            p.ready = Task<void>::FromException(std::current_exception());
        }
    }
    auto task = p.loaded.GetTask();
    mPending.push_back(std::move(p));
    return task;
}

Task<void> SceneManager::Activate(std::uint64_t handle) {
    // The handle is looked up only when the request is processed, so an unload queued ahead of
    // this one makes it fail.
    Pending p{Pending::Kind::Activate, {}, LoadSceneMode::Additive, true, handle, {}, {}, {}};
    auto task = p.done.GetTask();
    mPending.push_back(std::move(p));
    return task;
}

Task<void> SceneManager::UnloadSceneAsync(std::uint64_t handle) {
    Pending p{Pending::Kind::Unload, {}, LoadSceneMode::Additive, true, handle, {}, {}, {}};
    auto task = p.done.GetTask();
    mPending.push_back(std::move(p));
    return task;
}

Scene* SceneManager::Get(std::uint64_t handle) const {
    for (auto& s : mScenes)
        if (s->Handle() == handle) return s.get();
    return nullptr;
}

Scene* SceneManager::FindByKey(const std::string& key) const {
    for (auto& s : mScenes)
        if (s->Key() == key) return s.get();
    return nullptr;
}

Scene* SceneManager::ActiveScene() const { return mActive; }

std::vector<Scene*> SceneManager::OpenScenes() const {
    std::vector<Scene*> out;
    for (auto& s : mScenes) out.push_back(s.get());
    out.push_back(mPersistent.get());
    return out;
}

Scene& SceneManager::SceneForNewObjects() {
    if (mBuilding) return *mBuilding;
    if (mActive) return *mActive;
    // Objects made before any scene load live in an untitled scene, as in a fresh project.
    auto scene = std::make_unique<Scene>("Untitled", mNextHandle++, false);
    scene->mActivated = true;
    mActive = scene.get();
    mScenes.push_back(std::move(scene));
    return *mActive;
}

void SceneManager::DoActivate(Scene& scene) {
    if (scene.mActivated) return;
    if (scene.mReplacesOnActivate) {
        scene.mReplacesOnActivate = false;
        // The scenes being replaced go before this one is marked active, so their objects are
        // destroyed before its own are refreshed.
        DestroyAllBut(&scene);
        mActive = &scene;
    }
    scene.mActivated = true;
    // RootObjects returns a copy, so roots added or detached during the refresh do not disturb the
    // loop.
    for (GameObject* root : scene.RootObjects()) {
        Ref<GameObject> ref(root);
        if (ref) root->RefreshActive();
    }
}

void SceneManager::DestroyScene(std::uint64_t handle) {
    Scene* scene = Get(handle);
    if (!scene) return;
    Engine& engine = Engine::Current();
    for (GameObject* root : scene->RootObjects()) engine.DestroyNow(root);
    std::erase_if(mScenes, [scene](auto& s) { return s.get() == scene; });
    // If the active scene was closed, the oldest one still open takes over: closing 1 out of 1, 2,
    // 3 makes 2 active. With none left it is null.
    if (mActive == scene) mActive = mScenes.empty() ? nullptr : mScenes.front().get();
}

void SceneManager::DestroyAllBut(const Scene* keep) {
    // Handles are gathered first because DestroyScene erases from mScenes. A handle whose scene
    // has gone in the meantime is ignored, and a null keep closes every scene in the list.
    std::vector<std::uint64_t> open;
    for (auto& s : mScenes)
        if (s.get() != keep) open.push_back(s->Handle());
    for (auto h : open) DestroyScene(h);
}

void SceneManager::DoLoad(Pending& p) {
    auto it = Builders().find(p.key);
    if (it == Builders().end()) {
        p.loaded.SetException(std::make_exception_ptr(std::runtime_error("no scene is registered under \"" + p.key + "\"")));
        return;
    }
    if (p.ready.IsFaulted()) {
        p.loaded.SetException(p.ready.Error());
        return;
    }
    // A single load held inactive leaves the open scenes in place until it is activated.
    const bool replaceNow = p.mode == LoadSceneMode::Single && p.activate;
    // Both failure checks come before this step, so an unknown key or a failed preparation leaves
    // the open scenes in place.
    if (replaceNow) DestroyAllBut(nullptr);
    auto owned = std::make_unique<Scene>(p.key, mNextHandle++, false);
    Scene* scene = owned.get();
    scene->mReplacesOnActivate = p.mode == LoadSceneMode::Single && !p.activate;
    mScenes.push_back(std::move(owned));
    mBuilding = scene;
    try {
        it->second.build(*scene);
    } catch (...) {
        mBuilding = nullptr;
        // Removes the half-built scene along with the objects its builder had already made.
        DestroyScene(scene->Handle());
        p.loaded.SetException(std::current_exception());
        return;
    }
    mBuilding = nullptr;
    // An additive load becomes active only when no scene is. A single load held inactive follows
    // the same rule here and takes over later in DoActivate.
    if (replaceNow || !mActive) mActive = scene;
    // Activation comes before the result is set, so the task does not complete with a scene still
    // waiting to be activated.
    if (p.activate) DoActivate(*scene);
    p.loaded.SetResult(scene->Handle());
}

bool SceneManager::ProcessPending() {
    std::vector<Pending> waiting; // loads whose preparation is still running
    bool changed = false;
    // Builders and activations may queue further requests. Swapping the batch out keeps those from
    // changing the list being walked, and the outer loop handles them in this same call.
    while (!mPending.empty()) {
        std::vector<Pending> batch;
        batch.swap(mPending);
        for (Pending& p : batch) {
            // Every request acted on counts as a change, even one that fails; only a load still
            // preparing does not.
            if (p.kind != Pending::Kind::Load || !p.ready.IsValid() || p.ready.IsDone()) changed = true;
            switch (p.kind) {
            case Pending::Kind::Load:
                if (p.ready.IsValid() && !p.ready.IsDone())
                    waiting.push_back(std::move(p));
                else
                    DoLoad(p);
                break;
            case Pending::Kind::Activate:
                if (Scene* s = Get(p.handle)) {
                    DoActivate(*s);
                    p.done.SetResult();
                } else {
                    p.done.SetException(std::make_exception_ptr(std::runtime_error("no open scene to activate")));
                }
                break;
            case Pending::Kind::Unload:
                if (Get(p.handle)) {
                    DestroyScene(p.handle);
                    p.done.SetResult();
                } else {
                    p.done.SetException(std::make_exception_ptr(std::runtime_error("no open scene to unload")));
                }
                break;
            }
        }
    }
    mPending = std::move(waiting);
    return changed;
}

void SceneManager::DestroyAll() {
    DestroyAllBut(nullptr);
    Engine& engine = Engine::Current();
    // Only the objects go; the persistent Scene itself stays, since PersistentScene hands out a
    // reference to it.
    for (GameObject* root : mPersistent->RootObjects()) engine.DestroyNow(root);
    mActive = nullptr;
}

} // namespace engine
