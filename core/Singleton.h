// Base of the plain (sceneless) managers: one instance per class, created on first use.
// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/TypeName.h"

namespace Tovrin::Core {

// T derives from Singleton<T>, declares a private (or protected) parameterless constructor and
// `friend class Singleton<T>;` so that only Instance() can create it. A T whose parameterless
// constructor is public is refused: reading Instance() throws std::logic_error
// "<full name of T> class must contain a private or protected constructor", nothing is stored
// and the next read fails the same way. The instance is never destroyed.
template <class T>
class Singleton {
public:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

    // The one instance. The first read creates it under T's own lock (checked again once the
    // lock is held, so two threads racing get the same object) and calls InstanceCreated() on
    // it, still under the lock, after it has been stored: a read from inside InstanceCreated()
    // returns the new instance. Another thread may see the instance before InstanceCreated()
    // has finished.
    static T& Instance() {
        if (T* existing = mInstance.load(std::memory_order_acquire)) {
            return *existing;
        }
        std::lock_guard lock(LockObject);
        if (T* existing = mInstance.load(std::memory_order_relaxed)) {
            return *existing;
        }
        // A constructor reachable from anywhere would let others make a second T.
        if constexpr (std::is_default_constructible_v<T>) {
            throw std::logic_error(std::string(TypeName<T>()) +
                                   " class must contain a private or protected constructor");
        } else {
            T* created = new T();
            mInstance.store(created, std::memory_order_release);
            static_cast<Singleton&>(*created).InstanceCreated();
            return *created;
        }
    }

protected:
    // Called once on the new instance, right after it has become the instance.
    virtual void InstanceCreated() {}

private:
    static inline std::mutex LockObject;
    static inline std::atomic<T*> mInstance{nullptr};
};

} // namespace Tovrin::Core
