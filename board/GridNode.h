// One board cell: its position, content and health, plus the run-time links to its scene object.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "board/GridStatus.h"
#include "board/NodePosition.h"
#include "board/TipType.h"
#include "engine/Color.h"

class RunNodeHandler;
class GridNodeGO;

class GridNode {
public:
    // Stored in the board asset.
    NodePosition Position{0, 0};
    float Scale = 0.0f; // written by the level editor; play scales cells by the board's Scale
    GridStatus Status = GridStatus::Empty;
    // Run time only: this cell shows its colouring-plan colour.
    bool UseDyePlan = false;
    // Stored: for a Busy cell, the number of jumps over the piece that remove it.
    std::int32_t Health = 1;
    // Run time only: display colour kept by the level editor.
    engine::Color Color{0.0f, 0.0f, 0.0f, 0.0f};
    // Stored: snapshot marking for the solution replay.
    TipType Tip = TipType::Normal;
    // Run time only, not owning: the cell's components, set when the level run builds the board.
    ::RunNodeHandler* Handler = nullptr;
    ::GridNodeGO* GridNodeGO = nullptr;

    // A new cell with Position, Scale, Status, Color, Health and Tip; UseDyePlan false, no links.
    GridNode Copy() const;

    // Cells are the same cell when their positions are equal; the other fields are ignored.
    bool Equals(const GridNode& other) const { return Position.Equals(other.Position); }

    // The position's text, two blanks, the status name: "[2, 3]  Busy".
    std::string ToString() const;

    // Only for a Busy cell: loses nValue health; true when it has become exactly 0 and the cell
    // turned Empty. Any other cell is left unchanged and the result is false.
    bool ReduceHealth(std::int32_t nValue);

    // A Busy cell gains nValue health; an Empty cell becomes Busy with health 1 (whatever nValue
    // is); Obstacle and Hide cells are left unchanged. Undoes ReduceHealth(1).
    void AddHealth(std::int32_t nValue);
};
