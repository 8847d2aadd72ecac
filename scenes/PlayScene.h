// The play scene: the level run, the parent of the board's cells and the cell template.
#pragma once

#include <string_view>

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

    // Makes the scene's objects: "LevelRunManager" with its component and the wiring of its
    // sounds to the audio manager, and under it "GridParent".
    static void Build(engine::Scene& scene);
};

// Registers the play scene's builder under PlayScene::kKey (repeated calls are harmless).
void RegisterPlayScene();
