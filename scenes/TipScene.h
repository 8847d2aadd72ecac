// The tip scene: the replay board, its root for the step pictures, the tip camera and the
// template of one drawn cell.
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Template.h"

namespace engine {
class Scene;
}

class TipScene {
public:
    TipScene() = delete;

    // The key the game flow loads it by (additively, after the play scene).
    static constexpr std::string_view kKey = "scenes/tip";
    // The replay board's cell sprites.
    static constexpr const char* kTipSpritesKey = "sprites/cells/LevelTipGridSO.json";

    // Makes "TipRoot" with the replay board, "TipRoot/Root" for the pictures and
    // "TipRoot/TipCamera", which stays off until the hint detail view gives it a picture.
    static void Build(engine::Scene& scene);
    // The drawn-cell template: a sprite, a health number over it, the TipNodeGO; all on the
    // pictures' layer, so only the tip camera draws it.
    static engine::Template TipNodeTemplate();
};

// Registers the tip scene's builder under TipScene::kKey (repeated calls are harmless).
void RegisterTipScene();
