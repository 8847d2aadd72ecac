// A weak handle on a scene object or component that reads as empty once the target is destroyed.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : mTarget(target), mAlive(target ? target->LifeFlag() : nullptr) {}

    T* Get() const { return (mAlive && *mAlive) ? mTarget : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle once pointed at something that has since been destroyed.
    bool IsDestroyed() const { return mAlive && !*mAlive; }
    void Reset() { mTarget = nullptr; mAlive.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    T* mTarget = nullptr;
    std::shared_ptr<bool> mAlive; // shared with the target; outlives it
};

} // namespace engine
