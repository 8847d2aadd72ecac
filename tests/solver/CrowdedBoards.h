// The crowded set: generated 7 x 7 and 8 x 8 boards with health 1-3 and obstacles, whose fewest
// jumps are hard to prove (bench/solver/CrowdedSet.cpp --make wrote this file).
// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace quorbel::solver::testing {

// Each entry is one board as a single string: adjacent literals join, so only the comma after a
// seventh or eighth row ends a board. Drop that comma and two boards merge while the last of the
// 30 pointers becomes null, with no compile error; a 31st entry does not compile. Indices 0 to 14
// hold the 7x7 boards of seeds 1 to 15 and 15 to 29 the 8x8 ones, so 8x8 seed 4 is index 18. In a
// row, o is a piece of health 1, a digit a piece of that health, x an obstacle, # a hole in the
// board's shape and a dot an empty cell.
inline constexpr std::array<const char*, 30> kCrowdedBoards{
    // 7x7, seed 1
    "x o . o o . .\n"
    ". o o . o 2 #\n"
    ". x . o . # .\n"
    ". . # 2 # o .\n"
    "x . o . # o .\n"
    ". o 3 o . 3 2\n"
    ". o . o o # .\n",
    // 7x7, seed 2
    ". x . . . . #\n"
    ". o . 2 # 2 .\n"
    "# o o . o o .\n"
    ". o . 3 o # #\n"
    ". 2 o . o 3 .\n"
    ". o o o . # .\n"
    "o . x . o o x\n",
    // 7x7, seed 3
    ". . 3 o . # .\n"
    "# # x . . o o\n"
    ". o o 2 . o #\n"
    "o o 2 o x . .\n"
    "o . o . . 3 .\n"
    ". . o 2 o o x\n"
    ". . # o . # .\n",
    // 7x7, seed 4
    "x x . . . . .\n"
    ". o # . . o o\n"
    "# o o # . . #\n"
    ". o o 3 . x o\n"
    "o . o # o # .\n"
    "2 2 . . 3 2 .\n"
    "o o . o . o .\n",
    // 7x7, seed 5
    ". . . . . # .\n"
    ". # # o 3 o 2\n"
    ". . 2 o 3 o o\n"
    ". # x o . # o\n"
    ". # . . . x o\n"
    ". 2 o o o . o\n"
    ". x . o o . o\n",
    // 7x7, seed 6
    ". o o o # . .\n"
    ". o o 3 o o .\n"
    ". # 2 . o 2 .\n"
    "o 3 . o o . #\n"
    ". 2 . x . x x\n"
    "# . o . # . #\n"
    "o . o o . . .\n",
    // 7x7, seed 7
    ". . # . 3 o .\n"
    "o o o . o # o\n"
    "o o o . 2 o .\n"
    ". . . x 2 3 .\n"
    ". o . x # o .\n"
    ". o x . # o 2\n"
    ". . # . . # o\n",
    // 7x7, seed 8
    "# . . . . . .\n"
    ". x . . . . #\n"
    "o . # . 2 # x\n"
    "o o o 2 . o o\n"
    ". # o . . 3 o\n"
    "2 . . 3 o o o\n"
    ". # x o o o o\n",
    // 7x7, seed 9
    ". . . # . x o\n"
    ". . . . # . o\n"
    ". o 3 o 2 2 .\n"
    ". o 2 # # # .\n"
    "x . o . . o 3\n"
    ". x o o . o o\n"
    "o . o . o o #\n",
    // 7x7, seed 10
    "# . . o . . .\n"
    ". . . # . 2 o\n"
    "o # . # 3 . .\n"
    "x 2 o . o x .\n"
    ". . o o o . o\n"
    ". # # o o o 3\n"
    "x o o . 2 o .\n",
    // 7x7, seed 11
    ". # . # . o .\n"
    ". o o o o 3 x\n"
    ". o 3 . 2 o .\n"
    "o # o . o o #\n"
    "2 . o x . . .\n"
    "x o . o # 2 .\n"
    ". o # . . . .\n",
    // 7x7, seed 12
    ". o . o o x .\n"
    "o 2 . . x x .\n"
    ". o . # . 2 o\n"
    "o o 2 # . o o\n"
    ". o 3 . 3 . .\n"
    ". . # o o # o\n"
    ". # . o # . .\n",
    // 7x7, seed 13
    "# # x # . o .\n"
    ". . 2 . . o .\n"
    "3 o o o . . 3\n"
    "o o 2 o o . #\n"
    ". . o # # o .\n"
    "x . o 2 x . .\n"
    ". . o . o o .\n",
    // 7x7, seed 14
    ". # o # o . .\n"
    ". o o . 3 . x\n"
    "# 2 . # . o .\n"
    ". . 3 o o o o\n"
    ". . . . . 2 o\n"
    ". # o o . x .\n"
    "# x o o o 2 .\n",
    // 7x7, seed 15
    "# o o o o x .\n"
    ". # o o . 2 o\n"
    "x . o . . 3 x\n"
    ". . . # . . 2\n"
    "o o . o . # .\n"
    "3 o # o 2 . #\n"
    ". . . . . o o\n",
    // 8x8, seed 1
    "# . . . . . # .\n"
    ". # . . o o o #\n"
    "x . . # 2 x o .\n"
    ". . o . o o o o\n"
    "o o . o 2 o 2 .\n"
    ". # # x . o . 2\n"
    ". . 3 3 . . x o\n"
    ". . . . . . # o\n",
    // 8x8, seed 2
    ". . . . . o . .\n"
    "o . o o 2 3 . x\n"
    ". 3 o 2 . . o .\n"
    "o 2 # . o . x o\n"
    ". x . 2 . x o .\n"
    "o # # # . o o .\n"
    ". o . o o . . .\n"
    "# . . . # # # .\n",
    // 8x8, seed 3
    ". . . 2 . # . .\n"
    ". . 3 . . # . #\n"
    ". . o o # x . o\n"
    ". 2 o . o o x o\n"
    "x . o . o o 3 .\n"
    "x . 2 o . . . .\n"
    ". # 2 o o . o #\n"
    ". . . # # . o o\n",
    // 8x8, seed 4
    "o . . # . o . .\n"
    ". x 2 # . 3 # .\n"
    ". . . . . . o x\n"
    ". 2 o o 3 # o .\n"
    "x . . o 2 . o #\n"
    ". o . o . o 2 o\n"
    ". # o # o o . .\n"
    ". # o . . . . x\n",
    // 8x8, seed 5
    "x . # . o . . .\n"
    "x . . # 2 o o .\n"
    ". o # o . o o x\n"
    ". 3 . # o 2 . .\n"
    ". . o . . . o .\n"
    ". x # . o o # .\n"
    ". 2 3 o . . 2 o\n"
    ". . . # . o o #\n",
    // 8x8, seed 6
    ". # . . o o . o\n"
    "2 . . # . 3 o o\n"
    "3 x # # o . o .\n"
    ". x o . . x # o\n"
    ". . 2 2 . . . .\n"
    ". o . o # o . 2\n"
    "x o o # . o . o\n"
    ". . . # . . . .\n",
    // 8x8, seed 7
    ". 2 o o # x . .\n"
    ". o . 3 o . o o\n"
    ". o o o # o . #\n"
    ". . # . o o . .\n"
    ". o # x x o # .\n"
    "x o . . # . . 2\n"
    ". 2 . . . . 3 2\n"
    ". . # . . . o .\n",
    // 8x8, seed 8
    ". . . o # . # .\n"
    ". o 3 o . o . .\n"
    "x o 2 . o 2 . .\n"
    "o 2 . x . . . .\n"
    "o o o . 2 . . o\n"
    "o # o 3 o # o #\n"
    ". . . . x . o .\n"
    "# # # x . . . .\n",
    // 8x8, seed 9
    ". . . o . # o .\n"
    ". o # o . 2 2 .\n"
    ". o o . . o 2 .\n"
    "o 2 . o . # # .\n"
    ". # . . x x . #\n"
    ". o . . . . 3 o\n"
    ". x o 3 # . o #\n"
    "o . . o x . o .\n",
    // 8x8, seed 10
    "o . . . . o o .\n"
    "2 . . o o # 2 x\n"
    ". 2 # o o o o .\n"
    ". o x o . # . .\n"
    "3 . . o x . o .\n"
    "o 2 . . . 3 # .\n"
    "x . o . . o # #\n"
    ". . . . # . # .\n",
    // 8x8, seed 11
    "o # . . # . . .\n"
    "2 # x o . o . .\n"
    ". 2 o x o 2 o x\n"
    ". . o . . . 3 o\n"
    ". o . x o . . o\n"
    "# . 2 . 3 o o .\n"
    ". o o . . . . #\n"
    ". o . # . # # .\n",
    // 8x8, seed 12
    ". o . 3 o # . .\n"
    "# . 3 2 o # x .\n"
    ". 2 . o o 2 . .\n"
    "o . . . o . . #\n"
    ". o x # . o o .\n"
    "x . o o . . x .\n"
    ". o 2 . o o # .\n"
    ". . . o # . . #\n",
    // 8x8, seed 13
    ". . . . . . . .\n"
    "o o o o . . # .\n"
    "# . . 3 . 2 2 .\n"
    ". . 2 . . x o .\n"
    "o # o x o # . .\n"
    "o . # o o . o x\n"
    ". 3 o . o 2 # x\n"
    ". . . # . o o #\n",
    // 8x8, seed 14
    "o x . 2 . . . .\n"
    "# o 3 o # . # .\n"
    ". . 2 o . . o .\n"
    "o o 3 . # x x .\n"
    ". x . o o . . .\n"
    ". # . 2 o o # o\n"
    ". o o . o . o 2\n"
    ". . . . . # # .\n",
    // 8x8, seed 15
    ". . . o . . . o\n"
    ". . 2 3 o 2 . o\n"
    "# # 3 . o . o 2\n"
    "x . . # o o # o\n"
    ". . x . o x . 2\n"
    ". . . # o . . o\n"
    ". # . # o . x o\n"
    ". . # . . o . o\n",
};

} // namespace quorbel::solver::testing
