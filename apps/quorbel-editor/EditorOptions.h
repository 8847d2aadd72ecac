// The editor's command line.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/PlatformLog.h"

struct EditorOptions {
    bool help = false;
    bool version = false;
    std::optional<engine::PlatformLog::Verbosity> verbosity; // --quiet / --verbose, over $QUORBEL_LOG
    bool headless = false;
    std::optional<int> frames;
    std::string script;
    std::string screenshot;
    std::string board; // a board file's path or an asset key; empty for a new board
    int width = 1280, height = 800;

    // Throws std::invalid_argument with a one-line message naming the flag.
    static EditorOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
};
