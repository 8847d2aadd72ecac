// What a level generator run is asked to make: board size, pieces and their health, obstacles.
#pragma once

#include <vector>

namespace quorbel::solver {

struct LevelRequest {
    int Columns = 7;
    int Rows = 7;
    std::vector<int> PieceHealths{1, 1, 1, 1, 1, 1, 1, 1};  // one entry per piece
    int Obstacles = 0;
    int Hidden = 0;
    // Weight of a backward jump over an obstacle, against 6 for bringing a removed piece back
    // and 4 for restoring one health; such jumps make routes round obstacles part of the win.
    int ObstacleJumpWeight = 3;
};

}  // namespace quorbel::solver
