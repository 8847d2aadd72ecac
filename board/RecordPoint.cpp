// Taking over the cells of another solution step.
// SPDX-License-Identifier: MIT
#include "board/RecordPoint.h"

void RecordPoint::Copy(const RecordPoint& rRecordPoint) {
    if (&rRecordPoint == this) return;
    gridNodes = rRecordPoint.gridNodes;
}
