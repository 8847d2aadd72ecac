// Scene builders registered by key, and the loads, activations and unloads made from them.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/LoadSceneMode.h"
#include "engine/Scene.h"
#include "engine/TaskCompletionSource.h"

namespace engine {

class SceneManager {
public:
    // A builder makes the scene's objects (they land in the scene being built).
    using Builder = std::function<void(Scene&)>;
    // Work a scene needs finished before it can be built (reading its assets): started when a
    // load is requested; the build waits for it, and its failure fails the load.
    using Preparation = std::function<Task<void>()>;

    SceneManager();
    ~SceneManager();

    // Builders are process-wide so scene code can register them before an engine exists.
    static void Register(std::string key, Builder builder);
    static void Register(std::string key, Builder builder, Preparation prepare);
    static bool IsRegistered(const std::string& key);

    // Loads happen at the end of the current frame (or of the first frame after the scene's
    // preparation has finished); the task completes on a later frame with the scene's handle.
    // With activateOnLoad false the scene's objects stay inactive until Activate, and a single
    // load replaces the open scenes only then, so they stay on screen while it waits. An unknown
    // key fails the task with a message naming it.
    Task<std::uint64_t> LoadSceneAsync(std::string key, LoadSceneMode mode = LoadSceneMode::Single,
                                       bool activateOnLoad = true);
    Task<void> Activate(std::uint64_t handle);
    Task<void> UnloadSceneAsync(std::uint64_t handle);

    Scene* Get(std::uint64_t handle) const;
    Scene* FindByKey(const std::string& key) const;
    Scene* ActiveScene() const;
    Scene& PersistentScene() const { return *mPersistent; }
    // Where new root objects go: the scene being built, else the active scene.
    Scene& SceneForNewObjects();
    std::vector<Scene*> OpenScenes() const;
    // The same without building a list: the loaded scenes, then the persistent one last.
    std::size_t OpenSceneCount() const { return mScenes.size() + 1; }
    Scene& OpenScene(std::size_t index) const { return index < mScenes.size() ? *mScenes[index] : *mPersistent; }

    // Made by the engine at the end-of-frame fixed point.
    // True when a scene was loaded, activated or unloaded.
    bool ProcessPending();
    // Destroys every scene, the persistent one last (engine shutdown).
    void DestroyAll();

private:
    struct Pending {
        enum class Kind { Load, Activate, Unload } kind;
        std::string key;
        LoadSceneMode mode = LoadSceneMode::Single;
        bool activate = true;
        std::uint64_t handle = 0;
        TaskCompletionSource<std::uint64_t> loaded;
        TaskCompletionSource<void> done;
        Task<void> ready; // the scene's preparation, when it has one
    };
    struct Registration {
        Builder build;
        Preparation prepare;
    };

    void DoLoad(Pending& p);
    void DoActivate(Scene& scene);
    void DestroyAllBut(const Scene* keep);
    void DestroyScene(std::uint64_t handle);

    static std::map<std::string, Registration>& Builders();

    std::vector<std::unique_ptr<Scene>> mScenes;
    std::unique_ptr<Scene> mPersistent;
    Scene* mBuilding = nullptr;
    Scene* mActive = nullptr;
    std::uint64_t mNextHandle = 1;
    std::vector<Pending> mPending;
};

} // namespace engine
