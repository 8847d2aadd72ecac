// One entry of a colouring plan: the cell it colours and the colour group.
// SPDX-License-Identifier: MIT
#pragma once

#include "board/DyePlan.h"
#include "board/NodePosition.h"
#include "engine/Color.h"

class NodeDye {
public:
    NodePosition Position{0, 0};
    DyePlan DyePlanType = DyePlan::Default;

    // Writes this entry's Position and DyePlanType into nodeDye.
    void CopyToValue(NodeDye& nodeDye) const;
    NodeDye Copy() const;
    // Entries are the same entry when their positions are equal.
    bool Equals(const NodeDye& other) const { return Position.Equals(other.Position); }

    // The colour a plan stands for, alpha 1; Default and any unknown value give gold.
    static engine::Color DyePlanColor(DyePlan plan);
};
