// A recorded solution (data asset): the board snapshots in playing order; each step is a hint.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "board/RecordPoint.h"

class RecordChess {
public:
    // Stored.
    std::vector<RecordPoint> recordPoints;
    // Run time only: the key the solution was loaded from (empty when made in memory).
    std::string AssetKey;

    void Clear() { recordPoints.clear(); }
};
