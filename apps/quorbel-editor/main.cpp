// The level editor executable: parses the command line and runs the editor.
// SPDX-License-Identifier: MIT
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/quorbel-editor/EditorApp.h"
#include "apps/quorbel-editor/EditorOptions.h"
#include "engine/AssetPaths.h"
#include "engine/BuildInfo.h"
#include "engine/PlatformLog.h"

// Starts the level editor: it parses the arguments, answers help and version requests, sets up
// logging, finds the assets and hands over to EditorApp. Help and version come before logging and
// assets, so they work without either. Status 2 means a bad command line or logging environment;
// status 1 means no assets were found or the editor failed while running.
int main(int argc, char** argv) {
    EditorOptions options;
    try {
        options = EditorOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "quorbel-editor: %s\n%s", e.what(), EditorOptions::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(EditorOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(engine::BuildInfo::VersionLine("quorbel-editor").c_str());
        return 0;
    }
    try {
        engine::PlatformLog::UseEnvironment();
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "quorbel-editor: %s\n", e.what());
        return 2;
    }
    // Applied after UseEnvironment, so a verbosity given on the command line wins over the
    // environment.
    if (options.verbosity) engine::PlatformLog::SetVerbosity(*options.verbosity);
    const engine::AssetPaths::Search assets = engine::AssetPaths::FindAndUse();
    if (assets.found.empty()) {
        std::fprintf(stderr, "quorbel-editor: %s\n", assets.Failure().c_str());
        return 1;
    }
    engine::PlatformLog::Detail("assets: " + assets.found.string());
    try {
        return EditorApp(options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorbel-editor: %s\n", e.what());
        return 1;
    }
}
