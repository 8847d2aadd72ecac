// What taking one jump back needs besides its three cells.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "board/BoardJump.h"

struct JumpUndo {
    BoardJump Jump;
    // The jump took the last health of the piece jumped over, which left the board.
    bool PieceRemoved = false;
    // The landing cell's health before the jump, so that undoing leaves it exactly as it was.
    std::int32_t LandingHealth = 0;
};
