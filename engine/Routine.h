// Resumable routines: lazy C++20 coroutines that the frame loop advances between waits.
// SPDX-License-Identifier: MIT
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/RoutineWaits.h"
#include "engine/Task.h"

namespace engine {

class RoutineScheduler;

// A routine body is a coroutine returning Routine; it does nothing until it is started on a
// host (Component::StartCoroutine). Inside, `co_await NextFrame{}`, `EndOfFrame{}`,
// `WaitForSeconds{s}`, `WaitUntil{pred}`, a CustomYieldInstruction, a Task, or another Routine
// (which runs as a nested step and resumes the caller when it ends). Pass arguments by value:
// the routine outlives the call that made it. Await wait objects built from lambdas as named
// locals: g++ 12 destroys a capturing lambda written inside a co_await expression twice.
class Routine {
public:
    // Condition: a predicate polled each frame (it may watch another thread or the clock); Task: a
    // task's end, which always lands through the main-thread queue and so wakes the loop itself.
    enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Condition, Task, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        std::uint64_t stampFrame = 0; // frame of the suspension
        std::uint64_t stampPhase = 0; // scheduler phase of the suspension
        double until = 0.0;
        std::function<bool()> ready; // Condition waits
        std::unique_ptr<CustomYieldInstruction> ownedWait;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        ~promise_type() {
            if (child) child.destroy();
        }

        struct Suspend {
            promise_type& p;
            WaitKind kind;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const;
            void await_resume() const noexcept {}
        };

        Suspend await_transform(NextFrame) { return {*this, WaitKind::NextFrame}; }
        Suspend await_transform(EndOfFrame) { return {*this, WaitKind::EndOfFrame}; }
        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(WaitUntil w) {
            ready = std::move(w.predicate);
            return {*this, WaitKind::Condition};
        }
        // A wait object the caller keeps alive (a local of the routine, say).
        Suspend await_transform(CustomYieldInstruction& w) {
            CustomYieldInstruction* ptr = &w;
            ready = [ptr] { return !ptr->keepWaiting(); };
            return {*this, WaitKind::Condition};
        }
        // A temporary wait object: the routine keeps it until the wait ends.
        template <class W>
            requires(std::is_base_of_v<CustomYieldInstruction, W> && !std::is_lvalue_reference_v<W>)
        Suspend await_transform(W&& w) {
            ownedWait = std::make_unique<W>(std::move(w));
            CustomYieldInstruction* ptr = ownedWait.get();
            ready = [ptr] { return !ptr->keepWaiting(); };
            return {*this, WaitKind::Condition};
        }
        template <class W>
            requires std::is_base_of_v<CustomYieldInstruction, W>
        Suspend await_transform(std::shared_ptr<W> w) {
            ready = [w] { return !w->keepWaiting(); };
            return {*this, WaitKind::Condition};
        }

        // Tasks are polled by the scheduler, never resumed from the task side, so a stopped
        // routine can never be resumed by a task that completes later.
        template <class T>
        struct TaskAwait {
            promise_type& p;
            Task<T> task;
            bool await_ready() const noexcept { return task.IsDone(); }
            void await_suspend(std::coroutine_handle<>) {
                auto state = task.StatePtr();
                p.ready = [state] { return state->done; };
                Suspend{p, WaitKind::Task}.await_suspend({});
            }
            T await_resume() { return task.await_resume(); }
        };
        template <class T>
        TaskAwait<T> await_transform(Task<T> t) {
            return {*this, std::move(t)};
        }

        struct ChildAwait {
            promise_type& p;
            std::coroutine_handle<promise_type> childHandle;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(std::coroutine_handle<>);
            void await_resume();
        };
        ChildAwait await_transform(Routine child) { return {*this, child.Release()}; }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (mHandle) mHandle.destroy();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (mHandle) mHandle.destroy();
    }

    Handle Release() { return std::exchange(mHandle, {}); }
    bool IsValid() const { return static_cast<bool>(mHandle); }

private:
    explicit Routine(Handle h) : mHandle(h) {}
    Handle mHandle;
};

} // namespace engine
