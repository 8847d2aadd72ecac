// Parses the game's flags strictly: every flag is known, every value is checked.
// SPDX-License-Identifier: MIT
#include "apps/quorbel/CommandLine.h"

#include <charconv>
#include <stdexcept>

#include "engine/CalendarDate.h"

namespace {
// Despite the name, zero passes when minimum is 0. The whole value has to be a plain decimal int:
// std::from_chars skips no leading spaces and takes no plus sign, so " 5" and "+5" are refused.
// Failure is reported only by throwing std::invalid_argument, with the flag and the quoted value
// in the message.
int ParsePositive(const std::string& flag, const std::string& value, int minimum) {
    int n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // Each test catches something different. ec is set when there are no digits, as with an empty
    // value, or when the number does not fit an int. The end pointer stops early on trailing text:
    // "12px" parses as 12 but ends at the p. The last test is the range check, which also turns
    // away negative numbers for the minimums used here, 0 and 100.
    if (ec != std::errc() || end != value.data() + value.size() || n < minimum)
        throw std::invalid_argument("invalid value for " + flag + ": \"" + value + "\" (expected a whole number >= " +
                                    std::to_string(minimum) + ")");
    return n;
}
} // namespace

// Nothing ties this text to Parse, so a flag added, renamed or given another minimum there has to
// be changed here by hand.
std::string CommandLine::Usage() {
    // The whole help text is one string: the compiler joins adjacent literals after preprocessing,
    // which is why the #if block in the middle can add or drop its two lines. A stray comma or
    // semicolon between the pieces would break that, and each line needs its own \n.
    return "usage: quorbel [options]\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --quiet              log errors only (also QUORBEL_LOG=quiet)\n"
           "  --verbose            log where files were found too (also QUORBEL_LOG=verbose)\n"
           "  --headless           run without a window or sound device\n"
           "  --no-splash          skip the splash: load the game scene at once (for timing and tests)\n"
           "  --splash-shown       the splash was shown already (the browser page plays it while the\n"
           "                       game downloads): start as after it, with the loading indicator\n"
           "  --frames N           stop after N frames\n"
           "  --screenshot FILE    write a PNG of the screen after the last frame\n"
           "  --script FILE        run scripted input and checks (the lines are listed below); a failed\n"
           "                       check stops the game with status 1 and FILE:LINE: what was wrong\n"
           "  --board KEY|FILE     play one board straight away: an asset key (boards/c1/level01.json)\n"
           "                       or a board file's path (its plan and solution are asset keys)\n"
           "  --code CODE          play the board a board code holds (\"QB...\", or a link with #board=)\n"
           "  --date YYYY-MM-DD    the day today's board is made for (default: today, local time)\n"
           "  --data-dir DIR       keep the save file in DIR (default: $QUORBEL_DATA_DIR or $XDG_DATA_HOME/quorbel)\n"
           "  --locale L           language of the texts: en or zh-Hans (default: the system's)\n"
           "  --size WxH           window size in pixels\n"
           "  --safe-area L,T,R,B  headless: pixels of the screen's left, top, right and bottom edges that\n"
           "                       lie under a notch or a rounded corner (the views keep their buttons clear)\n"
           "  --touch-target PX    keep every button at least PX pixels tall and wide, as on a phone\n"
           "  --announce           log what the browser page tells screen readers (lines \"announce: ...\")\n"
           "\n"
           "Without --board or --code the game opens on its main menu. The same keys work in both\n"
           "(a game controller's buttons in brackets):\n"
           "  Tab, Shift+Tab       move the focus ring to the next / previous button (RB, LB)\n"
           "  arrow keys           move the focus ring; on the board, the cursor cell (d-pad, left stick)\n"
           "  Enter or Space       press the focused button, or the cursor cell: a piece, then a\n"
           "                       marked square (A)\n"
           "  Escape               back, or close the popup on top; first lets a selected piece go (B)\n"
           "  Z or Backspace       undo the last jump (X)\n"
           "  R                    restart the level\n"
           "  H                    hints (Y)\n"
           "  (Start)              the settings, from the main menu and the gameplay page\n"
           "  + and -              zoom a board whose cells are small on this screen (also the wheel or a\n"
           "                       pinch); Shift with the arrow keys pans it (also two fingers)\n"
           "  F2                   next language (also in the settings page; remembered)\n"
#if defined(QUORBEL_DEV_LOGGING)
           "  F5                   restart the level (development builds)\n"
           "  F3                   show or hide the frame rate (development builds)\n"
#endif
           "The gameplay keys wait while a jump plays out or a popup is open, as the buttons do.\n"
           "A piece can also be dragged onto a marked square with the mouse or a finger. The ring\n"
           "hides while the mouse or a finger is used and comes back with the next key.\n"
           "\n"
           "Script lines (blank lines and lines starting with # are skipped):\n"
           "  tap PATH | tap X Y          press and release an object directly, or a screen point\n"
           "  tap cell (X, Y)             tap the open board's cell at board position (X, Y)\n"
           "  press PATH | press X Y      a real press and release at the element's centre (masks apply)\n"
           "  hold PATH | hold X Y        pointer down only; release PATH | release X Y lets go\n"
           "  key NAME                    press and release a key (F2, U, Plus, ...; Shift+Left holds Shift)\n"
           "  button NAME                 press and release a controller button (A, B, X, Y, Start, Back,\n"
           "                              LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight)\n"
           "  stick X Y                   hold the left stick there (-1 to 1 each, y up); stick 0 0 lets go\n"
           "  pad connect | pad disconnect   plug a controller in / pull one out\n"
           "  drag X1 Y1 X2 Y2            pointer down at one point, moved over six frames, up at the other\n"
           "  wheel N                     turn the wheel N notches (positive: away from the player)\n"
           "  wait N | wait Ns            run N frames / N seconds of game time (wait 1.5s)\n"
           "  wait page NAME              run frames until NAME is the current page (at most 20 s)\n"
           "  screenshot FILE             write a PNG of the screen\n"
           "  quit                        stop the game\n"
           "  expect active PATH | expect inactive PATH    the object is shown / hidden\n"
           "  expect text PATH \"TEXT\"     the text label at PATH shows TEXT\n"
           "  expect clipboard \"TEXT\"     the clipboard holds TEXT (Share, Copy code)\n"
           "  expect board code \"CODE\"   the board played is the one of board code CODE\n"
           "  expect focus PATH | expect focus board   the focus ring is on PATH / on the board\n"
           "  expect no focus ring        the ring is hidden\n"
           "  expect page NAME            the current page (None, MainMenu, GamePlay, LevelSelect, Setting)\n"
           "  expect touch targets        every button a press can reach is at least the touch target\n"
           "                              and inside the safe area\n"
           "  expect popup NAME | expect no popup NAME     the popup is open / closed (GameOver,\n"
           "                              StartWord, RandomWords, TipOverview, TipDetail, Studio)\n"
           "PATH is Root/Child/... in any open scene; X Y are screen pixels from the top left.\n"
           "\n"
           "Environment: QUORBEL_ASSETS the assets folder (default: ../share/quorbel/assets beside the\n"
           "program, else assets/ in its folder or one above), QUORBEL_DATA_DIR, QUORBEL_LOG\n"
           "(quiet, normal or verbose).\n"
           "Exit status: 0 done, 1 an error (no assets folder, a failed script check), 2 a bad\n"
           "command line.\n";
}

// Walks the arguments once from left to right and throws std::invalid_argument at the first
// problem, so a caller gets either complete options or none. The program's name must not be in
// args, since the first element is already matched as an option. A flag given twice is not an
// error: the later value replaces the earlier one.
GameOptions CommandLine::Parse(const std::vector<std::string>& args) {
    GameOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // This reference stays on the flag itself even after value() moves i forward, so error
        // messages further down still name the flag and not its value.
        const std::string& a = args[i];
        // Takes the next argument as the current flag's value and advances i, so the loop's own
        // ++i then steps past it. Call it exactly once per flag: a second call would swallow the
        // following argument. The value is not inspected, so in "--board --quiet" the board
        // becomes "--quiet" and the quiet flag is not seen.
        auto value = [&]() -> const std::string& {
            // Checked before i moves, so a flag at the very end of the list throws here and args
            // is not read out of range.
            if (i + 1 >= args.size()) throw std::invalid_argument("missing value for " + a);
            return args[++i];
        };
        // Parsing goes on after --help and --version, so a bad argument later in the line still
        // throws.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--quiet") {
            // --quiet and --verbose write the same field, so whichever comes last wins.
            o.verbosity = engine::PlatformLog::Verbosity::Quiet;
        } else if (a == "--verbose") {
            o.verbosity = engine::PlatformLog::Verbosity::Verbose;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-splash") {
            o.noSplash = true;
        } else if (a == "--splash-shown") {
            o.splashShown = true;
        } else if (a == "--frames") {
            // The minimum of 0 makes "--frames 0" a valid request.
            o.frames = ParsePositive(a, value(), 0);
        } else if (a == "--screenshot") {
            o.screenshot = value();
        } else if (a == "--script") {
            o.script = value();
        } else if (a == "--board") {
            o.board = value();
        } else if (a == "--code") {
            o.code = value();
        } else if (a == "--date") {
            o.date = value();
            // The parsed date serves only as a check; the options keep the text as it was typed.
            if (!engine::CalendarDate::Parse(o.date))
                throw std::invalid_argument("invalid value for --date: \"" + o.date + "\" (expected a day as YYYY-MM-DD)");
        } else if (a == "--data-dir") {
            o.dataDir = value();
            // value() catches a missing argument but not one that is present and empty, as in
            // --data-dir "", so that case is tested here. --locale does the same.
            if (o.dataDir.empty()) throw std::invalid_argument("invalid value for --data-dir: empty");
        } else if (a == "--locale") {
            o.locale = value();
            if (o.locale.empty()) throw std::invalid_argument("invalid value for --locale: empty");
        } else if (a == "--size") {
            const std::string& v = value();
            // Splits at the first lower-case x. For "1280x720" x is 4, giving "1280" and "720".
            // "1280X720" has no separator and is refused, and "800x600x2" fails later because the
            // height part "600x2" is not a whole number.
            auto x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("invalid value for --size: \"" + v + "\" (expected WxH)");
            // Both sides must be at least 100. An error from here quotes only the failing part,
            // such as "50", not the full WxH text.
            o.width = ParsePositive(a, v.substr(0, x), 100);
            o.height = ParsePositive(a, v.substr(x + 1), 100);
        } else if (a == "--safe-area") {
            const std::string& v = value();
            std::array<int, 4> insets{};
            std::size_t from = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                const std::size_t comma = v.find(',', from);
                // The first three numbers must be followed by a comma and the fourth must not, so
                // both sides of the comparison have to agree. "10,0,20" fails at k = 2, where a
                // comma is missing, and "1,2,3,4,5" fails at k = 3, where one is left over.
                if ((k < 3) != (comma != std::string::npos))
                    throw std::invalid_argument("invalid value for --safe-area: \"" + v +
                                                "\" (expected four whole numbers L,T,R,B)");
                // For "0,44,0,34" the rounds start at 0, 2, 5 and 7 and cut out "0", "44", "0" and
                // "34"; the last one runs to the end of the string. An empty part, as in "0,,0,0",
                // is rejected by ParsePositive.
                insets[k] = ParsePositive(a, v.substr(from, k < 3 ? comma - from : std::string::npos), 0);
                // In the last round comma is npos, and adding 1 wraps the unsigned value to 0. The
                // loop ends there, so that start position is not used.
                from = comma + 1;
            }
            o.safeInsets = insets;
        } else if (a == "--announce") {
            o.announce = true;
        } else if (a == "--touch-target") {
            o.touchTarget = ParsePositive(a, value(), 0);
        } else {
            // Flags are matched as whole strings, so "--frames=10" ends up here, as does a bare
            // word without dashes; a value has to be its own argument.
            throw std::invalid_argument("unknown option " + a);
        }
    }
    // Tested after the loop so that the order of the two flags does not matter. It looks at the
    // stored text, so a flag given with an empty value counts as not given.
    if (!o.board.empty() && !o.code.empty()) throw std::invalid_argument("--board and --code cannot both be given");
    return o;
}
