// The play scene: the level run, the parent of the board's cells and the cell template.
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "scenes/NoWinWatch.h"

namespace engine {
class Scene;
}

class PlayScene {
public:
    PlayScene() = delete;

    // The key the game flow loads it by (additively).
    static constexpr std::string_view kKey = "scenes/play";
    // The cell sprite set.
    static constexpr std::string_view kCellSpritesKey = "sprites/cells/LevelGridSO.json";

    // Makes the scene's objects: "LevelRunManager" with its component, the wiring of its sounds
    // to the audio manager and its no-win watch, and under it "GridParent". The watch asks
    // `prover` (empty: the real solver).
    static void Build(engine::Scene& scene, const NoWinWatch::Prover& prover = {});
};

// Registers the play scene's builder under PlayScene::kKey (repeated calls are harmless; the
// last one's prover is used). A test passes a quick stand-in for the solver as `prover`.
void RegisterPlayScene(NoWinWatch::Prover prover = {});
