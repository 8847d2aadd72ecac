// Base of scene objects and components: an id, and a life flag that weak handles watch.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Component;

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A scene object's own name; a component's is its object's (components are many and their
    // names are never their own).
    virtual const std::string& Name() const = 0;
    std::uint64_t InstanceId() const { return mInstanceId; }

    // True once the end-of-frame destruction has run; weak handles read it.
    bool IsDestroyed() const { return mDead; }
    // True from the Destroy call until the object is gone at the end of the frame.
    bool IsPendingDestroy() const { return mPendingDestroy; }

    // Destruction is deferred to the fixed point at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    // Made on first asking: most objects are never watched, and a board of thousands of cells
    // would pay an allocation for each of their objects and components.
    const std::shared_ptr<bool>& LifeFlag() const {
        if (!mAlive) mAlive = std::make_shared<bool>(!mDead);
        return mAlive;
    }

protected:
    Object();

private:
    friend class Engine;
    friend class GameObject;
    void MarkDead() {
        mDead = true;
        if (mAlive) *mAlive = false;
    }

    std::uint64_t mInstanceId;
    mutable std::shared_ptr<bool> mAlive; // shared with the weak handles, once one asks
    // One byte between them, so derived classes' flags still fit in the room after it.
    bool mPendingDestroy : 1 = false;
    bool mDead : 1 = false;
};

} // namespace engine
