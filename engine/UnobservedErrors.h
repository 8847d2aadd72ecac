// Where errors of fire-and-forget work end up: the platform's handler of unobserved errors.
// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <functional>

namespace engine {

class UnobservedErrors {
public:
    using Handler = std::function<void(std::exception_ptr)>;

    // Called on the main thread. The default handler writes the error to the platform log. An
    // engine::ReportedError, which its owner has logged and shown already, is left out.
    static void Report(std::exception_ptr error);
    // Replaces the handler (an empty one restores the default); returns the previous one.
    static Handler SetHandler(Handler handler);
};

} // namespace engine
