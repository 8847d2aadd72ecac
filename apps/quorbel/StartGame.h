// How the game begins: through the splash, or straight at the game scene for one board.
// SPDX-License-Identifier: MIT
#pragma once

#include "scenes/GameScene.h"

namespace engine {
class Engine;
}

// Queues the game scene's load (it happens at the end of the next frame); the game manager
// starts the game before its first frame there. Between frames only. A level author's board
// starts this way, skipping the splash. `start` is what the game is handed (today's date, ...).
void StartGame(engine::Engine& engine, GameScene::Start start = {});

// The player's way in: the boot scene plays the splash while the game scene loads behind it,
// and hands over once both are done. Between frames only. Without playClip the boot scene plays
// no clip: the browser page showed the splash while the game downloaded.
void StartGameWithSplash(engine::Engine& engine, bool playClip = true, GameScene::Start start = {});
