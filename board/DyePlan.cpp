// Names and numbers of the colouring-plan group values, for text output and the asset files.
// SPDX-License-Identifier: MIT
#include "board/DyePlan.h"

#include <array>

namespace {
// A value's number is its index in this table, so names and enumerators must keep the same order
// and count; all three conversions below rest on that.
constexpr std::array<std::string_view, 5> kNames = {
    "Default",
    "Plan1",
    "Plan2",
    "Plan3",
    "Plan4",
};
} // namespace

std::string ToString(DyePlan value) {
    const auto n = static_cast<std::int64_t>(value);
    if (n >= 0 && n < static_cast<std::int64_t>(kNames.size())) return std::string(kNames[static_cast<std::size_t>(n)]);
    // A value outside the table is written as its number, so 7 gives "7".
    return std::to_string(n);
}

std::optional<DyePlan> DyePlanFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<DyePlan>(i);
    // Matching is exact, including case: "plan1" finds nothing.
    return std::nullopt;
}

std::optional<DyePlan> DyePlanFromNumber(std::int64_t number) {
    if (number >= 0 && number < static_cast<std::int64_t>(kNames.size())) return static_cast<DyePlan>(number);
    return std::nullopt;
}
