// The colour rules of board cells: by status, and for a cell object honouring its colouring plan.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Color.h"

class GridNode;
class GridNodeGO;

class GridHelp {
public:
    GridHelp() = delete;

    // Empty grey, Busy gold, Obstacle red, anything else white.
    static engine::Color GetColorByGridNode(const GridNode& rGridNode);
    // As above, except that a piece showing its plan (UseDyePlan, a plan 1 to 4) gets the plan's colour.
    static engine::Color GetColorByGridNodeGO(const GridNodeGO& rGridNodeGO);
    // Whether the cell object shows a plan colour of its own (a piece with UseDyePlan and a plan 1 to 4).
    static bool HasPlanColor(const GridNodeGO& rGridNodeGO);
};
