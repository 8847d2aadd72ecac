// Runs one lifecycle call of a component so that its error is logged instead of escaping: one
// failing component must not stop the frame or leave the rest of a tree half activated.
// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <utility>

namespace engine {

class Component;

class LifecycleCall {
public:
    LifecycleCall() = delete;

    // Calls call(); an error it throws goes to the platform log as
    // "<what> of <type> on \"<path>\" failed: <message>".
    template <class F>
    static void Run(Component& component, const char* what, F&& call) {
        try {
            std::forward<F>(call)();
        } catch (...) {
            Report(component, what, std::current_exception());
        }
    }

    static void Report(Component& component, const char* what, std::exception_ptr error);
};

} // namespace engine
