// The game scene: the managers that live for the whole run (game, UI, audio, localization),
// the main camera the boards are seen through, and the wiring of the views to the game.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "board/GridGraph.h"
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
    // What the app hands the game at its start.
    struct Start {
        // The player's local date for today's board (empty: the main menu offers none).
        std::function<engine::CalendarDate()> today;
        // A line told on screen once the main menu is open (why a board asked for did not open).
        std::function<std::string()> notice;
        // A friend's board, opened on the gameplay page once the main menu is open.
        std::optional<GridGraph> codeBoard;
    };

    // AssetError when the catalogue cannot be read. The play scenes it loads ask `prover` whether
    // a position is lost (empty: the real solver).
    static void Build(engine::Scene& scene, const NoWinWatch::Prover& prover = {}, const Start& start = {});
};

// Registers the game scene's builder under GameScene::kKey, and the play and tip scenes it
// loads (repeated calls are harmless). A test passes a quick stand-in for the solver as `prover`.
void RegisterGameScene(NoWinWatch::Prover prover = {}, GameScene::Start start = {});
