// What a level generator run is asked to make: board size or outline, pieces and their health, obstacles.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quorbel::solver {

// A cell of a drawn board shape: one the generator fills, or one it keeps as drawn.
enum class OutlineCell : std::uint8_t { Open, Obstacle, Hidden, Missing };

// A drawn board shape (LevelGenerator::ReadOutline): backward play stays on its open cells.
struct LevelOutline {
    int Columns = 0;
    int Rows = 0;
    std::vector<OutlineCell> Cells;  // column by column, as board cells are listed
};

struct LevelRequest {
    int Columns = 7;  // Columns and Rows are not read when there is an outline: it gives the size
    int Rows = 7;
    std::vector<int> PieceHealths{1, 1, 1, 1, 1, 1, 1, 1};  // one entry per piece
    int Obstacles = 0;  // placed at random (on the outline's open cells when there is one)
    int Hidden = 0;
    // Weight of a backward jump over an obstacle, against 6 for bringing a removed piece back
    // and 4 for restoring one health; such jumps make routes round obstacles part of the win.
    int ObstacleJumpWeight = 3;
    // The board's shape: pieces, empty cells and the random obstacles and hidden cells go only
    // on its open cells; its obstacles, hidden and missing cells are kept as drawn.
    std::optional<LevelOutline> Outline;
    // Draw with PortableRandom, so that a seed makes the same board on every build (the daily
    // board); off, the standard library's draws, with which the shipped levels were made.
    bool PortableDraws = false;
};

}  // namespace quorbel::solver
