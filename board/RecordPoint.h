// One step of a recorded solution: the whole board at that step.
// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "board/GridNode.h"

class RecordPoint {
public:
    // Statuses, healths and Tip marks of every cell at this step.
    std::vector<GridNode> gridNodes;

    // Replaces gridNodes with the cells of rRecordPoint, in order. Cells are values here, so the
    // step gets its own copies of them (fields as they are, links included).
    void Copy(const RecordPoint& rRecordPoint);
};
