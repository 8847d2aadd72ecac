// How a piece of a recorded-solution snapshot is drawn: marked with the tip image or normally.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TipType : std::int32_t {
    Tag = 0,    // drawn with the replay board's tip image
    Normal = 1, // drawn normally
};

std::string ToString(TipType tip);
std::optional<TipType> TipTypeFromName(std::string_view name);
std::optional<TipType> TipTypeFromNumber(std::int64_t number);
