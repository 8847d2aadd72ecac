// How the game begins: through the splash, or straight at the game scene for one board.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "engine/CalendarDate.h"

namespace engine {
class Engine;
}

// Queues the game scene's load (it happens at the end of the next frame); the game manager
// starts the game before its first frame there. Between frames only. A level author's board
// starts this way, skipping the splash. `today` gives today's board its day (empty: none);
// `startNotice`, when given, is a line told on screen once the main menu is open.
void StartGame(engine::Engine& engine, std::function<engine::CalendarDate()> today = {},
               std::function<std::string()> startNotice = {});

// The player's way in: the boot scene plays the splash while the game scene loads behind it,
// and hands over once both are done. Between frames only.
void StartGameWithSplash(engine::Engine& engine, std::function<engine::CalendarDate()> today = {},
                         std::function<std::string()> startNotice = {});
