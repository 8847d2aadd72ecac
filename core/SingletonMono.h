// Base of the scene managers: the first T component created registers itself as the instance.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Tovrin::Core {

template <class T>
class SingletonMono : public engine::Component {
public:
    // The registered component, or nullptr (none yet, or it has been destroyed).
    static T* Instance() { return mInstance.Get(); }

    // Destroys the registered component's object (at the end of the frame) and clears the
    // registration, so the next T component created registers itself.
    void Release() {
        if (T* instance = mInstance.Get()) {
            if (!instance->IsPendingDestroy()) engine::Object::Destroy(&instance->gameObject());
        }
        mInstance.Reset();
    }

protected:
    // The when-created handler: runs when the component is created on an active object, or
    // when its object first becomes active. Overrides call this first.
    void Awake() override {
        if (!mInstance) mInstance = engine::Ref<T>(static_cast<T*>(this));
        // A second T stays alive and unregistered; the first remains the instance.
    }

    // Runs when the application quits.
    void OnApplicationQuit() override { Release(); }

private:
    static inline engine::Ref<T> mInstance;
};

} // namespace Tovrin::Core
