// The largest board files the readers take: far above any real level, low enough that a hostile
// file is refused before it costs much time or memory.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

struct BoardLimits {
    static constexpr std::int32_t kMaxSide = 256;           // Row and Column
    static constexpr std::size_t kMaxCells = 4096;          // entries of any one list or object: cells,
                                                            // plan entries, solution steps
    static constexpr std::size_t kMaxFileBytes = 4u << 20;  // one board, colouring plan or solution file
    static constexpr std::size_t kMaxDepth = 32;            // objects and arrays open at once

    std::int32_t MaxSide = kMaxSide;
    std::size_t MaxCells = kMaxCells;
    std::size_t MaxFileBytes = kMaxFileBytes;
    std::size_t MaxDepth = kMaxDepth;
};
