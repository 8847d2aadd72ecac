// The colour group of a piece in a colouring plan.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class DyePlan : std::int32_t {
    Default = 0,
    Plan1 = 1,
    Plan2 = 2,
    Plan3 = 3,
    Plan4 = 4,
};

std::string ToString(DyePlan plan);
std::optional<DyePlan> DyePlanFromName(std::string_view name);
std::optional<DyePlan> DyePlanFromNumber(std::int64_t number);
