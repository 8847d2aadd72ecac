// Parses the editor's flags strictly.
// SPDX-License-Identifier: MIT
#include "apps/quorbel-editor/EditorOptions.h"

#include <charconv>
#include <stdexcept>

namespace {
// Turns the argument list into an EditorOptions, or throws std::invalid_argument at the first
// thing it cannot accept. Parse goes from left to right; flags that need a value take the next
// argument, and Whole checks the numbers. A repeated flag overwrites the earlier one, but a second
// board is an error. --help and --version only set a flag, so a mistake after them is still
// reported.
int Whole(const std::string& flag, const std::string& value, int minimum) {
    int n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // All three tests are needed: "12x" reads as 12 but stops before the x, a number too large for
    // int sets ec, and a number below the minimum parses well.
    if (ec != std::errc() || end != value.data() + value.size() || n < minimum)
        throw std::invalid_argument("invalid value for " + flag + ": \"" + value +
                                    "\" (expected a whole number >= " + std::to_string(minimum) + ")");
    return n;
}
} // namespace

std::string EditorOptions::Usage() {
    // The defaults are written out by hand: 1280x800 must match EditorOptions, and 5 x 5 the new
    // board made in EditorApp::Run.
    return "usage: quorbel-editor [options] [BOARD]\n"
           "  BOARD               a board file or asset key to open (default: a new 5 x 5 board)\n"
           "  --headless          run without a window (with --script or --frames)\n"
           "  --script FILE       run scripted editing (open, new, select, set, button, solve, save, print,\n"
           "                      and the game's tap, key, wait, screenshot, quit)\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write a PNG of the board after the last frame\n"
           "  --size WxH          window size in pixels (default 1280x800)\n"
           "  --quiet             log errors only (also QUORBEL_LOG=quiet)\n"
           "  --verbose           log where files were found too (also QUORBEL_LOG=verbose)\n"
           "  --version           show the version and exit\n"
           "  --help              show this help\n"
           "\n"
           "Environment: QUORBEL_ASSETS the assets folder (default: ../share/quorbel/assets beside the\n"
           "program, else assets/ in its folder or one above), QUORBEL_LOG (quiet, normal or verbose).\n"
           "Exit status: 0 done, 1 an error (no assets folder, a failed script line), 2 a bad command line.\n";
}

EditorOptions EditorOptions::Parse(const std::vector<std::string>& args) {
    EditorOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Taking a value moves i on, so the loop does not read it again as an option. The
        // reference a still names the flag, as the error texts need.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument("missing value for " + a);
            return args[++i];
        };
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--quiet")
            o.verbosity = engine::PlatformLog::Verbosity::Quiet;
        else if (a == "--verbose")
            o.verbosity = engine::PlatformLog::Verbosity::Verbose;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--script")
            o.script = value();
        else if (a == "--screenshot")
            o.screenshot = value();
        else if (a == "--frames")
            o.frames = Whole(a, value(), 0);
        else if (a == "--size") {
            const std::string& v = value();
            // Splits at the first x: "640x480" gives 640 and 480, while "640x480x2" leaves
            // "480x2", which Whole refuses. Each side must be at least 200.
            const auto x = v.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument("invalid value for --size: \"" + v + "\" (expected WxH)");
            o.width = Whole(a, v.substr(0, x), 200);
            o.height = Whole(a, v.substr(x + 1), 200);
        } else if (!a.empty() && a[0] == '-')
            throw std::invalid_argument("unknown option " + a);
        else if (!o.board.empty())
            throw std::invalid_argument("more than one board given: " + o.board + " and " + a);
        else
            o.board = a;
    }
    return o;
}
