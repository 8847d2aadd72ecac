// Opens the play scene straight on one board with a main camera fitted to it, skipping the
// menus: how a level author plays a board, and how the drawing tests and benchmarks get one.
// SPDX-License-Identifier: MIT
#pragma once

#include "board/NodePosition.h"
#include "engine/Task.h"

class GridGraph;
class LevelRunManager;

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// Two forms of one opening. Inside a frame (a component's Update, a routine, a task
// continuation: a menu button, the game manager) await OpenAsync. Open runs frames itself, so
// it is for start-up and tests only, between frames; called inside a frame it throws
// std::logic_error, because the single scene load would destroy its caller mid-call.
class BoardOpener {
public:
    BoardOpener() = delete;

    // Frames the play scene's load may take before Open gives up on it.
    static constexpr int kLoadFrames = 120;

    // Registers and loads the play scene (replacing the open scenes). The load happens at the
    // end of the current frame, and the task completes on the next one, once the main camera is
    // fitted to the board and the board is built; a press may come in that same frame. The
    // board is taken by value: the caller (and its copy) may be gone by then. The task fails
    // with std::runtime_error if the scene fails to load or has no level run.
    static engine::Task<LevelRunManager*> OpenAsync(GridGraph graph);

    // The same between frames: runs frames until the play scene is loaded, then fits the
    // camera and builds the board before returning. Throws std::runtime_error if the scene
    // fails to load, std::logic_error if called inside a frame.
    static LevelRunManager& Open(engine::Engine& engine, const GridGraph& graph);

    // A cell's object of the open board ("LevelRunManager/GridParent/(X, Y)"), or nullptr.
    static engine::GameObject* Cell(NodePosition position);

private:
    // Fits the camera to the board and builds it in the freshly loaded play scene.
    static LevelRunManager& Build(const GridGraph& graph);
};
