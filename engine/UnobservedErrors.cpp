// Default reporting of unobserved errors to the platform log.
#include "engine/UnobservedErrors.h"

#include <string>

#include "engine/ErrorText.h"
#include "engine/PlatformLog.h"

namespace engine {
namespace {
// Keeps one process-wide handler in a function-local static, created at first use, and sends
// errors to it, or to the platform log while it is empty.
UnobservedErrors::Handler& Current() {
    static UnobservedErrors::Handler handler;
    return handler;
}
} // namespace

void UnobservedErrors::Report(std::exception_ptr error) {
    // A null pointer holds no error, so neither route runs.
    if (!error) return;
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
