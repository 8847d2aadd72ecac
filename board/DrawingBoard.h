// A colouring plan for one board (data asset): one entry per cell position.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "board/NodeDye.h"

class DrawingBoard {
public:
    // Stored: at most one entry per position.
    std::vector<NodeDye> DyeList;
    // Run time only: the key the plan was loaded from (empty when made in memory).
    std::string AssetKey;
};
