// Object identity and the deferred Destroy entry points.
// SPDX-License-Identifier: MIT
#include "engine/Object.h"

#include <atomic>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {
namespace {
// Numbers objects from 1 and ends them in two steps: Destroy flags and queues them with the
// engine, and their life flag turns false once they are marked dead or destructed.
std::atomic<std::uint64_t> gNextId{1};
}

Object::Object(std::string name) : mName(std::move(name)), mInstanceId(gNextId++) {}

Object::~Object() {
    // Null unless something asked for the flag.
    if (mAlive) *mAlive = false;
}

void Object::Destroy(GameObject* object) {
    // A repeated call must not queue the object twice.
    if (!object || object->IsDestroyed() || object->mPendingDestroy) return;
    object->MarkPendingDestroy();
    Engine::Current().QueueDestroy(object);
}

void Object::Destroy(Component* component) {
    if (!component || component->IsDestroyed() || component->mPendingDestroy) return;
    component->mPendingDestroy = true;
    Engine::Current().QueueDestroy(component);
}

} // namespace engine
