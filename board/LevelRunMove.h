// What one move of the player did to the board, as the level run's move hook reports it: a piece
// selected or let go, a jump completed or taken back, the board restarted.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "board/NodePosition.h"

struct LevelRunMove {
    enum class Kind : std::int32_t {
        Selected,  // Piece was selected; Landings lists where it can jump to
        Dropped,   // the selection on Piece was let go
        Jumped,    // the jump from Piece over Over onto To has completed
        TakenBack, // the last jump, from Piece over Over onto To, was undone
        Restarted, // the board is back as it started
    };

    Kind What = Kind::Selected;
    NodePosition Piece;                 // Selected, Dropped, Jumped, TakenBack
    std::vector<NodePosition> Landings; // Selected, in the order the marks were made
    NodePosition Over;                  // Jumped, TakenBack: the cell jumped over
    NodePosition To;                    // Jumped, TakenBack: where the piece landed
    bool OverObstacle = false;          // Jumped: an obstacle was jumped over (it stays)
    std::int32_t OverHealth = 0;        // Jumped over a piece: its health left (0: it left the board)
    std::uint32_t Remaining = 0;        // pieces on the board after the move
};
