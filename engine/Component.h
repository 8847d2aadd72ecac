// Base of all behaviour attached to scene objects, with the lifecycle calls the frame loop makes.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/RoutineToken.h"

namespace engine {

class GameObject;
class Transform;
class Routine;

// Lifecycle order for one component: Awake (when it first becomes active in the hierarchy)
// -> OnEnable -> Start (before its first Update) -> Update / LateUpdate every frame ->
// OnDisable (when disabled or deactivated, and before destruction) -> OnDestroy (only if it
// was ever awoken). A component on an inactive object gets Awake and Start only when activated.
// An error thrown by any of these calls is written to the platform log (naming the call, the
// component's type and its object) and the lifecycle goes on as if the call had returned: the
// component keeps its later calls, and its siblings and children still get theirs.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *mGameObject; }
    Transform& transform() const;

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Routines hosted by this component stop when its object is deactivated or destroyed.
    RoutineToken StartCoroutine(Routine routine);
    void StopCoroutine(RoutineToken token);
    void StopAllCoroutines();

    // Named operations an animation clip's events call on the components of its object. A
    // class with fixed names may answer them itself by overriding InvokeAnimationEvent (true
    // when it had one of that name), instead of keeping a table per object.
    void AddAnimationEvent(std::string name, std::function<void()> handler);
    virtual bool InvokeAnimationEvent(std::string_view name);

    // A float this component lets animation tracks drive, by name ("alpha", "material._Fade");
    // nullptr when it has none of that name. The pointer stays valid while the component lives.
    virtual float* AnimatableFloat(std::string_view name);

protected:
    Component();

    // Runs once, when the component first becomes active in the hierarchy.
    virtual void Awake() {}
    // Runs each time the component becomes enabled and active.
    virtual void OnEnable() {}
    // Runs once, before the component's first Update.
    virtual void Start() {}
    // The base versions only note that the class has none, so the frame loop stops calling
    // them (overrides do not call them).
    virtual void Update() { mHasUpdate = false; }
    // Runs after every component's Update and the routines of the frame.
    virtual void LateUpdate() { mHasLateUpdate = false; }
    // Runs each time the component stops being enabled and active, and before OnDestroy.
    virtual void OnDisable() {}
    // Runs at the end-of-frame destruction, if the component was ever awoken.
    virtual void OnDestroy() {}
    // Runs on every live component when the application quits, before anything is destroyed.
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;

    // The flags first: they fit in the room Object leaves after its own.
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnableDelivered = false; // OnEnable ran and OnDisable has not yet
    bool mStartQueued = false;
    bool mHasUpdate = true;
    bool mHasLateUpdate = true;
    GameObject* mGameObject = nullptr;
    // Places in the engine's update list and start queue (those lists hold plain pointers, so a
    // component watched by neither needs no life flag).
    std::uint32_t mUpdateSlot = kNoSlot;
    std::uint32_t mStartSlot = kNoSlot;
    static constexpr std::uint32_t kNoSlot = static_cast<std::uint32_t>(-1);
    // Made by the first AddAnimationEvent: most components have none.
    std::unique_ptr<std::vector<std::pair<std::string, std::function<void()>>>> mAnimationEvents;
};

} // namespace engine
