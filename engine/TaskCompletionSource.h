// Completes a Task from outside a coroutine (loads, background work, engine events).
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/Task.h"

namespace engine {

// Holds one shared task state and hands out Task handles on it, so code that is not a coroutine
// can finish the task. The state is meant for the main thread, so background work must post there
// before completing it. A second completion throws std::logic_error.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : mState(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(mState); }
    bool IsDone() const { return mState->done; }

    template <class U = T>
        requires(!std::is_void_v<U>)
    void SetResult(U value) {
        EnsurePending();
        // The value goes in before Complete, which marks the task done and posts the continuations
        // that read it.
        mState->value.emplace(std::move(value));
        mState->Complete();
    }

    void SetResult()
        requires std::is_void_v<T>
    {
        EnsurePending();
        mState->Complete();
    }

    void SetException(std::exception_ptr e) {
        EnsurePending();
        mState->error = std::move(e);
        mState->Complete();
    }

private:
    void EnsurePending() const {
        if (mState->done) throw std::logic_error("task completed twice");
    }

    std::shared_ptr<detail::TaskState<T>> mState;
};

} // namespace engine
