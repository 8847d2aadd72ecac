// The game scene: the managers that live for the whole run (game, UI, audio, localization),
// the main camera the boards are seen through, and the wiring of the views to the game.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/CalendarDate.h"
#include "scenes/NoWinWatch.h"

namespace engine {
class Scene;
}

class GameScene {
public:
    GameScene() = delete;

    static constexpr std::string_view kKey = "scenes/game";
    // The chapter catalogue the game manager plays.
    static constexpr std::string_view kCatalogueKey = "chapters/catalogue.json";

    // Makes "GameManager", "UIRoot", "AudioManager", "LocalizationManager" and "Main Camera".
    // The game manager starts the game before its first frame. Throws the catalogue's
    // AssetError when the catalogue cannot be read. The play scenes it loads ask `prover` whether
    // a position is lost (empty: the real solver). `today` gives the player's local date for
    // today's board (empty: the main menu offers none); `startNotice`, when given, is a line
    // told on screen once the main menu is open (why a board asked for did not open).
    static void Build(engine::Scene& scene, const NoWinWatch::Prover& prover = {},
                      const std::function<engine::CalendarDate()>& today = {},
                      const std::function<std::string()>& startNotice = {});
};

// Registers the game scene's builder under GameScene::kKey, and the play and tip scenes it
// loads (repeated calls are harmless). A test passes a quick stand-in for the solver as `prover`
// and a fixed day as `today`.
void RegisterGameScene(NoWinWatch::Prover prover = {}, std::function<engine::CalendarDate()> today = {},
                       std::function<std::string()> startNotice = {});
