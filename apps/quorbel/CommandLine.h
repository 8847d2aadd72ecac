// The game's command line: flags, their values, and the usage text.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/PlatformLog.h"

struct GameOptions {
    bool help = false;
    bool version = false;
    std::optional<engine::PlatformLog::Verbosity> verbosity; // --quiet / --verbose, over $QUORBEL_LOG
    bool headless = false;
    bool noSplash = false;          // open the game scene at once, as after the splash
    bool splashShown = false;       // the browser page played the splash: the boot scene plays no clip
    std::optional<int> frames;      // stop after this many frames
    std::string dataDir;            // overrides the persistent data folder
    std::string locale;             // "en", "zh-Hans"
    std::string screenshot;         // written after the last frame
    std::string script;             // scripted input for end-to-end checks
    std::string board;              // asset key or file path of a board to open directly
    std::string code;               // a board code to open directly
    std::string date;               // "YYYY-MM-DD": today's board's day instead of the clock's
    int width = 0, height = 0;      // window size in pixels (0: fit the desktop)
    // Headless: pixels kept clear at the left, top, right and bottom edges (a notch, rounded
    // corners, system bars), as a phone reports them; the window's own backend reports its own.
    std::optional<std::array<int, 4>> safeInsets;
    int touchTarget = 0; // least height of a pressable element in pixels (0: a mouse)
    bool announce = false; // what a screen reader would be told goes to the log
};

class CommandLine {
public:
    // Throws std::invalid_argument with a one-line message naming the flag on a bad command line.
    static GameOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
};
