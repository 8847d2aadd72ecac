// The routine host and the start and stop calls made through it.
// SPDX-License-Identifier: MIT
#include "core/CoroutineManager.h"

#include <stdexcept>

#include "engine/GameObject.h"

namespace Tovrin::Core {

void CoroutineManager::Initialize() {
    engine::GameObject* root = engine::GameObject::Create("___CoroutineRoot");
    root->GetTransform().localPosition = {0, 0, 0};
    mCoroutineMono = engine::Ref<CoroutineMono>(root->AddComponent<CoroutineMono>());
    // There is no edit mode here: the game is always running when this is called.
    engine::GameObject::DontDestroyOnLoad(root);
}

CoroutineMono& CoroutineManager::RequireHost() const {
    CoroutineMono* host = mCoroutineMono.Get();
    if (!host) throw std::logic_error("CoroutineManager has no host: call Initialize first");
    return *host;
}

CoroutineHandler CoroutineManager::StartHandler(engine::Routine rIEnum) {
    return CoroutineHandler(RequireHost().StartCoroutine(std::move(rIEnum)));
}

engine::RoutineToken CoroutineManager::Start(engine::Routine rIEnum) {
    return RequireHost().StartCoroutine(std::move(rIEnum));
}

void CoroutineManager::Stop(const CoroutineHandler* rCoroutineHandler) {
    if (!rCoroutineHandler) return;
    if (CoroutineMono* host = mCoroutineMono.Get()) host->StopCoroutine(rCoroutineHandler->IEnum());
}

void CoroutineManager::Stop(engine::RoutineToken token) { RequireHost().StopCoroutine(token); }

} // namespace Tovrin::Core
