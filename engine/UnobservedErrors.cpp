// Default reporting of unobserved errors to the platform log.
#include "engine/UnobservedErrors.h"

#include <string>

#include "engine/PlatformLog.h"

namespace engine {
namespace {
UnobservedErrors::Handler& Current() {
    static UnobservedErrors::Handler handler;
    return handler;
}
} // namespace

void UnobservedErrors::Report(std::exception_ptr error) {
    if (!error) return;
    if (Current()) {
        Current()(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        PlatformLog::Error(std::string("unobserved task error: ") + e.what());
    } catch (...) {
        PlatformLog::Error("unobserved task error of an unknown kind");
    }
}

UnobservedErrors::Handler UnobservedErrors::SetHandler(Handler handler) {
    Handler old = std::move(Current());
    Current() = std::move(handler);
    return old;
}

} // namespace engine
