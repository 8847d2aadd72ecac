// Opens the play scene straight on one board with a main camera fitted to it, skipping the
// menus: how a level author plays a board, and how the drawing tests and benchmarks get one.
#pragma once

#include "board/NodePosition.h"

class GridGraph;
class LevelRunManager;

namespace engine {
class Engine;
class GameObject;
} // namespace engine

class BoardOpener {
public:
    BoardOpener() = delete;

    // Frames the play scene's load may take before the opening gives up on it.
    static constexpr int kLoadFrames = 120;

    // Registers and loads the play scene (replacing the open scenes), runs frames until it is
    // loaded, fits the main camera to the board and builds the board. A press
    // may come on the very next frame. Throws std::runtime_error if the scene fails to load.
    static LevelRunManager& Open(engine::Engine& engine, const GridGraph& graph);

    // A cell's object of the open board ("LevelRunManager/GridParent/(X, Y)"), or nullptr.
    static engine::GameObject* Cell(NodePosition position);
};
