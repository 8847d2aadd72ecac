// The fire-and-forget form of an awaitable task: errors are reported, never returned.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Task.h"
#include "engine/UnobservedErrors.h"

namespace Tovrin::Core {

class IAsyncHelper {
public:
    // Returns at once. A task that fails has its error raised again on the main thread,
    // where the handler of unobserved errors logs it; nothing is retried.
    template <class T>
    static void Wrapper(engine::Task<T> method) {
        if (!method.IsValid()) return;
        method.OnCompleted([method] {
            if (method.IsFaulted()) engine::UnobservedErrors::Report(method.Error());
        });
    }
};

} // namespace Tovrin::Core
