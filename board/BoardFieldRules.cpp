// The reader's refusals of board sides, cell counts and layout numbers.
// SPDX-License-Identifier: MIT
#include "board/BoardFieldRules.h"

#include <cfloat>
#include <cmath>

std::optional<std::string> BoardFieldRules::Side(std::int64_t value, const BoardLimits& limits) {
    if (value < 0) return "must not be less than 0, got " + std::to_string(value);
    if (value > limits.MaxSide)
        return std::to_string(value) + " is more than the " + std::to_string(limits.MaxSide) + " a board side may be";
    return std::nullopt;
}

bool BoardFieldRules::FitsFloat(double value) {
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(FLT_MAX);
}

std::optional<std::string> BoardFieldRules::CellCount(std::uint64_t count, const BoardLimits& limits) {
    // The reader stops at the entry past the limit, with the words of any list past it.
    if (count > limits.MaxCells)
        return "holds more than " + std::to_string(limits.MaxCells) + " entries (the most this file may hold)";
    return std::nullopt;
}
