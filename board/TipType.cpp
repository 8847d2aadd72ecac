// Names and numbers of the snapshot tip values, for text output and the asset files.
// SPDX-License-Identifier: MIT
#include "board/TipType.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 2> kNames = {
    "Tag",
    "Normal",
};
} // namespace

std::string ToString(TipType value) {
    const auto n = static_cast<std::int64_t>(value);
    if (n >= 0 && n < static_cast<std::int64_t>(kNames.size())) return std::string(kNames[static_cast<std::size_t>(n)]);
    return std::to_string(n);
}

std::optional<TipType> TipTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<TipType>(i);
    return std::nullopt;
}

std::optional<TipType> TipTypeFromNumber(std::int64_t number) {
    if (number >= 0 && number < static_cast<std::int64_t>(kNames.size())) return static_cast<TipType>(number);
    return std::nullopt;
}
