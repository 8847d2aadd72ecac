// Runs a function on the background pool and hands its result back as a main-thread Task.
// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "engine/MainThreadQueue.h"
#include "engine/TaskCompletionSource.h"
#include "engine/ThreadPool.h"

namespace engine {

// The function runs on a pool thread and must not touch scene objects; its result (or error)
// completes the task on the main thread at the next drain point.
template <class F>
auto RunInBackground(F fn) -> Task<std::invoke_result_t<F>> {
    using R = std::invoke_result_t<F>;
    TaskCompletionSource<R> tcs;
    ThreadPool::Shared().Submit([tcs, fn = std::move(fn)]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                fn();
                MainThreadQueue::Post([tcs]() mutable { tcs.SetResult(); });
            } else {
                R result = fn();
                MainThreadQueue::Post([tcs, result = std::move(result)]() mutable { tcs.SetResult(std::move(result)); });
            }
        } catch (...) {
            MainThreadQueue::Post([tcs, e = std::current_exception()]() mutable { tcs.SetException(e); });
        }
    });
    return tcs.GetTask();
}

} // namespace engine
