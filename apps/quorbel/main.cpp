// The game executable: parses the command line and runs the engine.
// SPDX-License-Identifier: MIT
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/quorbel/CommandLine.h"
#include "apps/quorbel/GameApp.h"
#include "engine/AssetPaths.h"
#include "engine/BuildInfo.h"
#include "engine/PlatformLog.h"

// Turns the arguments into options, sets up logging, finds the assets, then runs the app, whose
// return value becomes the exit code. Each step returns early on failure: 2 for bad arguments or
// log settings, 1 for missing assets or an exception from the run.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    GameOptions options;
    try {
        options = CommandLine::Parse(args);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "quorbel: %s\n%s", e.what(), CommandLine::Usage().c_str());
        return 2;
    }
    // Answered before logging and assets are touched, so help works without either; it wins when a
    // version is asked for too.
    if (options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(engine::BuildInfo::VersionLine("quorbel").c_str());
        return 0;
    }
    try {
        engine::PlatformLog::UseEnvironment();
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "quorbel: %s\n", e.what());
        return 2;
    }
    // Must follow UseEnvironment, so that a verbosity from the command line has the last word.
    if (options.verbosity) engine::PlatformLog::SetVerbosity(*options.verbosity);
    const engine::AssetPaths::Search assets = engine::AssetPaths::FindAndUse();
    if (assets.found.empty()) {
        std::fprintf(stderr, "quorbel: %s\n", assets.Failure().c_str());
        return 1;
    }
    engine::PlatformLog::Detail("assets: " + assets.found.string());
    try {
        return GameApp(options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorbel: %s\n", e.what());
        return 1;
    }
}
