// One jump named by its three cells: the piece's cell, the cell jumped over and the landing cell.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "board/NodePosition.h"

struct BoardJump {
    NodePosition From; // the jumping piece
    NodePosition Over; // the piece or obstacle jumped over
    NodePosition To;   // the landing cell

    friend bool operator==(const BoardJump&, const BoardJump&) = default;

    // "[0, 0] over [1, 0] to [2, 0]".
    std::string ToString() const { return From.ToString() + " over " + Over.ToString() + " to " + To.ToString(); }
};
