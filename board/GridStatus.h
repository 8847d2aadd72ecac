// The content of a board cell: empty, a piece, an obstacle, or not part of the board.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class GridStatus : std::int32_t {
    Empty = 0,    // holds no piece; the only status a jump may land on
    Busy = 1,     // holds a piece
    Obstacle = 2, // fixed block; can be jumped over and stays
    Hide = 3,     // not part of the playable board
};

// The value's name ("Busy"), or its number for a value outside the enumeration.
std::string ToString(GridStatus status);
// The value with this exact name, if there is one.
std::optional<GridStatus> GridStatusFromName(std::string_view name);
// The value with this number, if there is one.
std::optional<GridStatus> GridStatusFromNumber(std::int64_t number);
