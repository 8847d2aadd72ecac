// Scene loads, activations and unloads, carried out at the end-of-frame fixed point.
#include "engine/SceneManager.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

std::map<std::string, SceneManager::Builder>& SceneManager::Builders() {
    static std::map<std::string, Builder> builders;
    return builders;
}

void SceneManager::Register(std::string key, Builder builder) { Builders()[std::move(key)] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& key) { return Builders().count(key) > 0; }

SceneManager::SceneManager() : mPersistent(std::make_unique<Scene>("DontDestroyOnLoad", 0, true)) {
    mPersistent->mActivated = true;
}

SceneManager::~SceneManager() = default;

Task<std::uint64_t> SceneManager::LoadSceneAsync(std::string key, LoadSceneMode mode, bool activateOnLoad) {
    Pending p{Pending::Kind::Load, std::move(key), mode, activateOnLoad, 0, {}, {}};
    auto task = p.loaded.GetTask();
    mPending.push_back(std::move(p));
    return task;
}

Task<void> SceneManager::Activate(std::uint64_t handle) {
    Pending p{Pending::Kind::Activate, {}, LoadSceneMode::Additive, true, handle, {}, {}};
    auto task = p.done.GetTask();
    mPending.push_back(std::move(p));
    return task;
}

Task<void> SceneManager::UnloadSceneAsync(std::uint64_t handle) {
    Pending p{Pending::Kind::Unload, {}, LoadSceneMode::Additive, true, handle, {}, {}};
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
    scene.mActivated = true;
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
    if (mActive == scene) mActive = mScenes.empty() ? nullptr : mScenes.front().get();
}

void SceneManager::DoLoad(Pending& p) {
    auto it = Builders().find(p.key);
    if (it == Builders().end()) {
        p.loaded.SetException(std::make_exception_ptr(std::runtime_error("no scene is registered under \"" + p.key + "\"")));
        return;
    }
    if (p.mode == LoadSceneMode::Single) {
        std::vector<std::uint64_t> open;
        for (auto& s : mScenes) open.push_back(s->Handle());
        for (auto h : open) DestroyScene(h);
    }
    auto owned = std::make_unique<Scene>(p.key, mNextHandle++, false);
    Scene* scene = owned.get();
    mScenes.push_back(std::move(owned));
    mBuilding = scene;
    try {
        it->second(*scene);
    } catch (...) {
        mBuilding = nullptr;
        DestroyScene(scene->Handle());
        p.loaded.SetException(std::current_exception());
        return;
    }
    mBuilding = nullptr;
    if (p.mode == LoadSceneMode::Single || !mActive) mActive = scene;
    if (p.activate) DoActivate(*scene);
    p.loaded.SetResult(scene->Handle());
}

void SceneManager::ProcessPending() {
    while (!mPending.empty()) {
        std::vector<Pending> batch;
        batch.swap(mPending);
        for (Pending& p : batch) {
            switch (p.kind) {
            case Pending::Kind::Load: DoLoad(p); break;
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
}

void SceneManager::DestroyAll() {
    std::vector<std::uint64_t> open;
    for (auto& s : mScenes) open.push_back(s->Handle());
    for (auto h : open) DestroyScene(h);
    Engine& engine = Engine::Current();
    for (GameObject* root : mPersistent->RootObjects()) engine.DestroyNow(root);
    mActive = nullptr;
}

} // namespace engine
