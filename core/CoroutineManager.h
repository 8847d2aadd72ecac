// Runs routines on one hidden object that outlives scenes, so they do not depend on their caller.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "core/CoroutineHandler.h"
#include "core/CoroutineMono.h"
#include "core/Singleton.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Tovrin::Core {

class CoroutineManager : public Singleton<CoroutineManager> {
public:
    // Makes the host object "___CoroutineRoot" at the origin, kept across scene loads.
    void Initialize();

    CoroutineHandler StartHandler(engine::Routine rIEnum);
    engine::RoutineToken Start(engine::Routine rIEnum);
    // An absent handler is ignored; stopping a routine that has ended does nothing.
    void Stop(const CoroutineHandler* rCoroutineHandler);
    void Stop(const std::optional<CoroutineHandler>& rCoroutineHandler) { Stop(rCoroutineHandler ? &*rCoroutineHandler : nullptr); }
    void Stop(engine::RoutineToken token);

    CoroutineMono* Host() const { return mCoroutineMono.Get(); }

private:
    friend class Singleton<CoroutineManager>;
    CoroutineManager() = default;

    CoroutineMono& RequireHost() const;

    engine::Ref<CoroutineMono> mCoroutineMono;
};

} // namespace Tovrin::Core
