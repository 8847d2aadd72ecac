// Awaitable tasks: eager C++20 coroutines whose continuations resume on the main thread.
// SPDX-License-Identifier: MIT
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/TaskState.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    template <class U>
    void return_value(U&& v) {
        state->value.emplace(std::forward<U>(v));
        state->Complete();
    }
};

template <>
struct TaskPromiseBase<void> {
    std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
    void return_void() { state->Complete(); }
};

} // namespace detail

// A handle on an asynchronous result. A coroutine returning Task<T> starts at once and runs
// until its first suspension; its frame frees itself when it finishes, so dropping the Task
// does not cancel the work. Copies share one result.
template <class T>
class Task {
public:
    using State = detail::TaskState<T>;

    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void unhandled_exception() {
            this->state->error = std::current_exception();
            this->state->Complete();
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : mState(std::move(state)) {}

    bool IsValid() const { return mState != nullptr; }
    bool IsDone() const { return mState && mState->done; }
    bool IsFaulted() const { return IsDone() && mState->error != nullptr; }
    std::exception_ptr Error() const { return mState ? mState->error : nullptr; }

    // The result of a finished task; rethrows its error. Calling it early is a programming error.
    decltype(auto) Result() const {
        if (!IsDone()) throw std::logic_error("Task result read before the task finished");
        if (mState->error) std::rethrow_exception(mState->error);
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*mState->value);
    }

    // Runs f on the main thread once the task has finished (at once-posted if it already has).
    void OnCompleted(std::function<void()> f) const { mState->OnDone(std::move(f)); }

    static Task FromException(std::exception_ptr e) {
        auto s = std::make_shared<State>();
        s->error = std::move(e);
        s->done = true;
        return Task(std::move(s));
    }

    template <class U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value) {
        auto s = std::make_shared<State>();
        s->value.emplace(std::move(value));
        s->done = true;
        return Task(std::move(s));
    }

    static Task Completed()
        requires std::is_void_v<T>
    {
        auto s = std::make_shared<State>();
        s->done = true;
        return Task(std::move(s));
    }

    // Awaiting from another Task coroutine. (Routines poll tasks instead; see Routine.)
    bool await_ready() const noexcept { return mState->done; }
    void await_suspend(std::coroutine_handle<> h) const {
        mState->continuations.push_back([h] { h.resume(); });
    }
    T await_resume() const {
        if (mState->error) std::rethrow_exception(mState->error);
        if constexpr (!std::is_void_v<T>) return *mState->value;
    }

    // An awaitable that resumes once the task has finished, without rethrowing its error;
    // read IsFaulted()/Result() afterwards. Lets a coroutine handle a failure without a
    // try block around co_await.
    struct Settled {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) const { state->continuations.push_back([h] { h.resume(); }); }
        void await_resume() const noexcept {}
    };
    Settled WhenDone() const { return Settled{mState}; }

    const std::shared_ptr<State>& StatePtr() const { return mState; }

private:
    std::shared_ptr<State> mState;
};

} // namespace engine
