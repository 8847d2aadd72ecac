// Random boards for the level-run property tests.
// SPDX-License-Identifier: MIT
#include "GeneratedBoards.h"

// Draws the two sides, then rolls 0 to 99 for each position, column by column: 4 in 100 have no
// cell, 41 are pieces, 43 empty, 8 obstacles and 4 hidden. The order of the draws is part of the
// result, so adding or moving one changes the boards a given seed produces.
GridGraph RandomBoard(std::mt19937& random) {
    std::uniform_int_distribution<int> side(3, 6);
    std::uniform_int_distribution<int> roll(0, 99);
    GridGraph graph;
    graph.Column = side(random);
    graph.Row = side(random);
    for (int x = 0; x < graph.Column; ++x) {
        for (int y = 0; y < graph.Row; ++y) {
            const int r = roll(random);
            if (r < 4) continue; // no cell here
            GridNode node;
            node.Position = {x, y};
            if (r < 45) {
                node.Status = GridStatus::Busy;
                // The extra rolls happen only for pieces: 80 in 100 get health 1, the rest 2 or 3
                // with equal chance.
                node.Health = roll(random) < 80 ? 1 : 2 + roll(random) % 2;
            } else if (r < 88) {
                node.Status = GridStatus::Empty;
            } else if (r < 96) {
                node.Status = GridStatus::Obstacle;
            } else {
                node.Status = GridStatus::Hide;
            }
            graph.gridNodes.push_back(node);
        }
    }
    return graph;
}
