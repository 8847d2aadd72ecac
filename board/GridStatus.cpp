// Names and numbers of the cell status values, for text output and the asset files.
// SPDX-License-Identifier: MIT
#include "board/GridStatus.h"

#include <array>

namespace {
// Turns cell statuses into text and back through one table indexed by the enumeration's number, so
// the names must stay in enumerator order.
constexpr std::array<std::string_view, 4> kNames = {
    "Empty",
    "Busy",
    "Obstacle",
    "Hide",
};
} // namespace

std::string ToString(GridStatus value) {
    const auto n = static_cast<std::int64_t>(value);
    // Checked before the cast to an index: a status of 4 comes back as "4" instead of reading past
    // the table.
    if (n >= 0 && n < static_cast<std::int64_t>(kNames.size())) return std::string(kNames[static_cast<std::size_t>(n)]);
    return std::to_string(n);
}

std::optional<GridStatus> GridStatusFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<GridStatus>(i);
    return std::nullopt;
}

std::optional<GridStatus> GridStatusFromNumber(std::int64_t number) {
    if (number >= 0 && number < static_cast<std::int64_t>(kNames.size())) return static_cast<GridStatus>(number);
    return std::nullopt;
}
