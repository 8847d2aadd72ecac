// Identifies one started routine so that it can be stopped later.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace engine {

struct RoutineToken {
    std::uint64_t id = 0; // 0: no routine

    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineToken, RoutineToken) = default;
};

} // namespace engine
