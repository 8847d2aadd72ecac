// Component enabling, routines and animation-event bookkeeping.
// SPDX-License-Identifier: MIT
#include "engine/Component.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HierarchyRevision.h"
#include "engine/LifecycleCall.h"
#include "engine/Routine.h"

namespace engine {

// Delivers the enable and disable calls, hosts routines on the engine's scheduler and keeps the
// table of named animation handlers. SetEnabled records the flag at once but calls OnEnable or
// OnDisable only while the object is active, and mEnableDelivered keeps those calls in pairs.
// Routines are filed under this component, which is how StopAllCoroutines finds them.
Component::Component() : Object("") {}

Component::~Component() {
    HierarchyRevision::Touch();
    // The start queue holds plain pointers, so a queued component must clear its entry before its
    // memory goes; with no engine running there is no queue to clear.
    if (mStartQueued)
        if (Engine* engine = Engine::TryCurrent()) engine->ForgetStart(this);
}

Transform& Component::transform() const { return mGameObject->GetTransform(); }

bool Component::IsActiveAndEnabled() const {
    return mEnabled && mGameObject && mGameObject->ActiveInHierarchy() && !IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == mEnabled) return;
    mEnabled = enabled;
    if (!mGameObject || !mGameObject->ActiveInHierarchy() || IsDestroyed()) return;
    Engine& engine = Engine::Current();
    if (enabled && !mEnableDelivered) {
        // Set before the handler runs, so an OnEnable that disables its own component still gets
        // the matching OnDisable.
        mEnableDelivered = true;
        engine.OnEnabled(this);
        LifecycleCall::Run(*this, "OnEnable", [this] { OnEnable(); });
    } else if (!enabled && mEnableDelivered) {
        mEnableDelivered = false;
        engine.OnDisabled(this);
        LifecycleCall::Run(*this, "OnDisable", [this] { OnDisable(); });
    }
}

RoutineToken Component::StartCoroutine(Routine routine) {
    // Only the object's active state counts: a disabled component on an active object can still
    // start routines.
    if (!mGameObject || !mGameObject->ActiveInHierarchy())
        throw std::logic_error("cannot start a routine on \"" + (mGameObject ? mGameObject->Path() : std::string("?")) +
                               "\": the object is inactive");
    return Engine::Current().Routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineToken token) { Engine::Current().Routines().Stop(token); }

void Component::StopAllCoroutines() { Engine::Current().Routines().StopAllFor(this); }

void Component::AddAnimationEvent(std::string name, std::function<void()> handler) {
    if (!mAnimationEvents)
        mAnimationEvents = std::make_unique<std::vector<std::pair<std::string, std::function<void()>>>>();
    for (auto& [n, h] : *mAnimationEvents)
        if (n == name) {
            // A name has one handler at most; adding it again replaces the earlier one.
            h = std::move(handler);
            return;
        }
    mAnimationEvents->emplace_back(std::move(name), std::move(handler));
}

bool Component::InvokeAnimationEvent(std::string_view name) {
    if (!mAnimationEvents) return false;
    for (auto& [n, h] : *mAnimationEvents)
        if (n == name) {
            auto handler = h; // the handler may replace itself
            handler();
            return true;
        }
    return false;
}

// Having no floats to animate is the default; components that have some override this.
float* Component::AnimatableFloat(std::string_view) { return nullptr; }

} // namespace engine
