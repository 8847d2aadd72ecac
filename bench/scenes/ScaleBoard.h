// The boards the growth benchmarks open, and the level run they open them in.
// SPDX-License-Identifier: MIT
#pragma once

#include "board/GridGraph.h"
#include "board/LevelGridSO.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "scenes/CellTemplate.h"
#include "scenes/PlayScene.h"

namespace benchscale {

// A side x side board with pieces of health 1 to 3, obstacles and empty cells.
inline GridGraph Board(int side) {
    GridGraph g;
    g.Row = side;
    g.Column = side;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            GridNode n;
            n.Position = {x, y};
            n.Status = (x + y) % 5 == 0   ? GridStatus::Obstacle
                       : (x * y) % 3 == 0 ? GridStatus::Empty
                                          : GridStatus::Busy;
            n.Health = 1 + (x + 2 * y) % 3;
            g.gridNodes.push_back(n);
        }
    return g;
}

// A level run with the real cell template and sprites.
struct Play {
    engine::Engine engine;
    LevelRunManager* run = nullptr;
    Play() {
        engine::GameObject* root = engine::GameObject::Create("LevelRunManager");
        run = root->AddComponent<LevelRunManager>();
        run->GridParent = engine::GameObject::Create("GridParent", root);
        run->CellTemplate = CellTemplate::Make(LevelGridSO::Load(PlayScene::kCellSpritesKey));
    }
    // Builds the board, then runs the frame that starts its cells (and frees the last board's).
    void Open(const GridGraph& board) {
        run->LoadGridGraph(board);
        engine.Step();
    }
};

} // namespace benchscale
