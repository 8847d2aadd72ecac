// An error its owner has already logged and shown to the player, so fire-and-forget work does
// not report it a second time as unobserved.
// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace engine {

class ReportedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
