// The shared state behind a Task: result or error, and who to resume when it completes.
// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/MainThreadQueue.h"

namespace engine::detail {

template <class T>
struct TaskValue {
    std::optional<T> value;
};
template <>
struct TaskValue<void> {};

// Lives in a shared_ptr held by the Task handles and by the coroutine or completion source
// that produces it. It is only touched on the main thread: background work completes it by
// posting to the main-thread queue.
template <class T>
struct TaskState : TaskValue<T> {
    bool done = false;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;

    // Continuations always go through the main-thread queue, never inline: a long chain of
    // tasks that complete at once then unwinds in a loop instead of growing the stack.
    void Complete() {
        done = true;
        auto waiting = std::move(continuations);
        continuations.clear();
        for (auto& c : waiting) MainThreadQueue::Post(std::move(c));
    }

    void OnDone(std::function<void()> f) {
        if (done)
            MainThreadQueue::Post(std::move(f));
        else
            continuations.push_back(std::move(f));
    }
};

} // namespace engine::detail
