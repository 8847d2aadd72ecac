// Sets up the engine from the options, opens the first scene and runs the frame loop.
// SPDX-License-Identifier: MIT
#pragma once

#include "apps/quorbel/CommandLine.h"

class GameApp {
public:
    explicit GameApp(GameOptions options) : mOptions(std::move(options)) {}
    // Returns the process exit status.
    int Run();

private:
    GameOptions mOptions;
};
