// The board reader's rules for a board's sides, cell count and layout numbers, shared with the
// editor, so that a value the reader would refuse is refused where it is entered, in the same words.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board/BoardLimits.h"

class BoardFieldRules {
public:
    BoardFieldRules() = delete;

    // Each gives the reason a value is refused, or nothing when it is fine.
    // Row or Column: from 0 up to the limits' side.
    static std::optional<std::string> Side(std::int64_t value, const BoardLimits& limits = {});
    // A layout number (UnitLength, Gap, Scale, a cell's Scale): finite, within float range, not
    // negative when asked. shown() writes the value for the refusal; it is called only then.
    template <class Shown>
    static std::optional<std::string> Number(double value, bool nonNegative, Shown shown) {
        if (!FitsFloat(value)) return "number " + std::string(shown()) + " is out of the 32-bit float range";
        if (nonNegative && value < 0.0) return "must not be negative, got " + std::string(shown());
        return std::nullopt;
    }
    // The number of cells a board holds.
    static std::optional<std::string> CellCount(std::uint64_t count, const BoardLimits& limits = {});

private:
    static bool FitsFloat(double value);
};
