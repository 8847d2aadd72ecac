// Random boards of 3 to 6 cells a side for the tests that play the level run on many boards:
// mostly pieces (some of health 2 or 3) and empty cells, a few obstacles, hidden cells and
// positions without a cell. The same generator state gives the same board.
// SPDX-License-Identifier: MIT
#pragma once

#include <random>

#include "board/GridGraph.h"

GridGraph RandomBoard(std::mt19937& random);
