// The tip scene: where the hint replay board will live; for now only its root object.
#pragma once

#include <string_view>

namespace engine {
class Scene;
}

class TipScene {
public:
    TipScene() = delete;

    // The key the game flow loads it by (additively, after the play scene).
    static constexpr std::string_view kKey = "scenes/tip";

    // Makes the scene's root object "TipRoot".
    static void Build(engine::Scene& scene);
};

// Registers the tip scene's builder under TipScene::kKey (repeated calls are harmless).
void RegisterTipScene();
