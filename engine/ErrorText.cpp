// Turns a stored error back into its message.
// SPDX-License-Identifier: MIT
#include "engine/ErrorText.h"

namespace engine {

std::string ErrorText(std::exception_ptr error) {
    if (!error) return "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

} // namespace engine
