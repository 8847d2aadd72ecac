// Default reporting of unobserved errors to the platform log.
// SPDX-License-Identifier: MIT
#include "engine/UnobservedErrors.h"

#include <string>

#include "engine/ErrorText.h"
#include "engine/PlatformLog.h"
#include "engine/ReportedError.h"

namespace engine {
namespace {
UnobservedErrors::Handler& Current() {
    static UnobservedErrors::Handler handler;
    return handler;
}

// True for an error whose owner has logged and shown it already.
bool AlreadyReported(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ReportedError&) {
        return true;
    } catch (...) {}
    return false;
}
} // namespace

void UnobservedErrors::Report(std::exception_ptr error) {
    if (!error || AlreadyReported(error)) return;
    if (Current()) {
        Current()(error);
        return;
    }
    PlatformLog::Error("unobserved task error: " + ErrorText(error));
}

UnobservedErrors::Handler UnobservedErrors::SetHandler(Handler handler) {
    Handler old = std::move(Current());
    Current() = std::move(handler);
    return old;
}

} // namespace engine
