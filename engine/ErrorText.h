// The message of a stored error, for log lines and error reports.
// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <string>

namespace engine {

// e.what() for standard errors, "unknown error" for anything else (and for no error).
std::string ErrorText(std::exception_ptr error);

} // namespace engine
