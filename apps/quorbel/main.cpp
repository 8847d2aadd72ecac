// The game executable: parses the command line and runs the engine.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/quorbel/CommandLine.h"
#include "apps/quorbel/GameApp.h"

// Maps each outcome to an exit status: 2 for a rejected command line, 0 for help, 1 for an
// exception from the game, otherwise what Run returns.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    GameOptions options;
    try {
        options = CommandLine::Parse(args);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "quorbel: %s\n%s", e.what(), CommandLine::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    // Covers GameApp's construction as well as Run, so a std::exception from either ends in a
    // message on stderr.
    try {
        return GameApp(options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorbel: %s\n", e.what());
        return 1;
    }
}
