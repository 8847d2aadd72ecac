// Base of scene objects and components: a name, an id, and a life flag that weak handles watch.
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

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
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
    explicit Object(std::string name);

private:
    friend class Engine;
    friend class GameObject;
    void MarkDead() {
        mDead = true;
        if (mAlive) *mAlive = false;
    }

    std::string mName;
    std::uint64_t mInstanceId;
    mutable std::shared_ptr<bool> mAlive; // shared with the weak handles, once one asks
    // One byte between them, so derived classes' flags still fit in the room after it.
    bool mPendingDestroy : 1 = false;
    bool mDead : 1 = false;
};

} // namespace engine
