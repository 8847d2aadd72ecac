// Boards that take the solver long enough to test its work cap and its cancel checks.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace quorbel::solver::testing {

// One row of `cells` cells, two pieces then a gap, over and over ("o o . o o . ..."). From 33
// cells on no stage of the solver decides it at once: the pagoda programs prove nothing (the
// signed one pivoted without end on 40 cells), the beam finds no win and the exhaustive search
// over 1.5 million positions fills 64 MiB on 40 cells.
inline std::string PairedRow(int cells) {
    std::string row;
    for (int x = 0; x < cells; ++x) {
        if (x > 0) row += ' ';
        row += x % 3 == 2 ? '.' : 'o';
    }
    return row;
}

// A 7 x 7 board of 32 pieces of health 1 to 3 after 30-odd jumps: winnable, but the beam
// searches about a million positions before it finds the win.
inline constexpr const char* kMidGameSevenBySeven =
    ". . 2 2 3 . o\n"
    ". 2 . . . . .\n"
    ". o o . 3 2 .\n"
    ". . . o o . o\n"
    "3 . 3 . 3 . .\n"
    ". . . . o 2 .\n"
    "o . . . . 2 3\n";

// Winnable in 18 jumps, its first win longer: the search for fewer jumps expands about
// 100 000 positions.
inline constexpr const char* kFewestTakesLong =
    ". o o . o\n"
    "o 2 . 2 o\n"
    "o . . o .\n"
    ". 2 o . o\n"
    "o o . o o\n";

} // namespace quorbel::solver::testing
