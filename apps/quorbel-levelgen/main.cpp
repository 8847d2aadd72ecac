// quorbel-levelgen: makes winnable candidate boards of a requested shape and ranks them, hardest first.
// SPDX-License-Identifier: MIT
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "board/AssetError.h"
#include "board/BoardAssetWriter.h"
#include "engine/BuildInfo.h"
#include "engine/PlatformLog.h"
#include "solver/GridGraphConverter.h"
#include "solver/LevelGenerator.h"

namespace {

using quorbel::solver::GridGraphConverter;
using quorbel::solver::LevelCandidate;
using quorbel::solver::LevelGenerator;
using quorbel::solver::LevelRequest;

// Turns the command line into a LevelRequest, has LevelGenerator make and rank boards for it, then
// prints the first ones and optionally writes them as board files. Options may come in any order,
// so what depends on several of them (the outline's defaults, the piece healths) is settled after
// the argument loop. The outline and the output folder are checked before generation begins.
// Status 2 means bad input or a board that could not be written, and 1 that the request gave no
// board.
const char* const kUsage =
    "usage: quorbel-levelgen [options]\n"
    "\n"
    "Makes candidate boards by playing jumps backwards from a won position, solves each for\n"
    "its fewest jumps and lists them hardest first: the share of first jumps after which the\n"
    "level can no longer be won, and the size of the search for a win.\n"
    "\n"
    "options:\n"
    "  --size CxR          columns and rows (default 7x7)\n"
    "  --outline FILE      the board's shape instead of --size, drawn like a board in the level\n"
    "                      plan, top row first: \".\" a cell to fill, \"x\" an obstacle and \"#\"\n"
    "                      a hidden cell kept as drawn, \"-\" no cell; --obstacles and --hidden\n"
    "                      then add random ones on its \".\" cells (default 0)\n"
    "  --pieces N          number of pieces (default 10)\n"
    "  --health H:N,...    N of the pieces have health H (the rest have health 1)\n"
    "  --obstacles N       obstacles (default 2)\n"
    "  --hidden N          hidden cells (default 4)\n"
    "  --candidates N      boards to make and rate (default 20)\n"
    "  --seed S            first seed (default 1); the same seed gives the same boards\n"
    "  --top K             boards to list (default 10)\n"
    "  --out DIR           also write the listed boards there as board files\n"
    "  --quiet             log errors only (also QUORBEL_LOG=quiet)\n"
    "  --verbose           log more detail (also QUORBEL_LOG=verbose)\n"
    "  --version           show the version and exit\n"
    "  -h, --help          show this help\n";

// Ends the process with status 2 and does not return, so code after a call can rely on the check
// having passed.
[[noreturn]] void UsageError(const std::string& message) {
    std::cerr << "quorbel-levelgen: " << message << "\nTry 'quorbel-levelgen --help'.\n";
    std::exit(2);
}

int Number(const std::string& option, const std::string& text, int low, int high) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The empty text needs its own test: strtol would stop at once on the terminator and give 0,
    // which passes where low is 0. Text such as "7x" stops at the x and is refused.
    if (text.empty() || *end != '\0' || value < low || value > high) {
        UsageError("option " + option + ": \"" + text + "\" is not a number from " + std::to_string(low) + " to " +
                   std::to_string(high));
    }
    // Callers pass int limits, so a value within them fits the narrower type.
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
    LevelRequest request;
    int pieces = 10;
    std::vector<std::pair<int, int>> healthMix;
    // These two defaults are for boards given by size; with an outline they drop to 0 unless the
    // option was given.
    request.Obstacles = 2;
    request.Hidden = 4;
    int candidates = 20;
    int top = 10;
    std::uint32_t seed = 1;
    std::string out;
    std::string outlineFile;
    // Whether an option was given is kept apart from its value, since "--obstacles 2" cannot be
    // told from the default by the number alone.
    bool sized = false, obstaclesGiven = false, hiddenGiven = false;
    try {
        engine::PlatformLog::UseEnvironment(); // --quiet and --verbose below win over it
    } catch (const std::invalid_argument& e) {
        UsageError(e.what());
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << engine::BuildInfo::VersionLine("quorbel-levelgen") << "\n";
            return 0;
        }
        if (arg == "--quiet" || arg == "--verbose") {
            engine::PlatformLog::SetVerbosity(arg == "--quiet" ? engine::PlatformLog::Verbosity::Quiet
                                                               : engine::PlatformLog::Verbosity::Verbose);
            continue;
        }
        // The options that stand alone were handled above, so what remains must be followed by a
        // value and argv[++i] stays in range.
        if (i + 1 >= argc) UsageError(arg.rfind("--", 0) == 0 ? "option " + arg + " needs a value" : "unknown argument " + arg);
        const std::string value = argv[++i];
        if (arg == "--size") {
            // Split at the first x: "9x7" gives 9 columns and 7 rows, while "9x7x2" leaves "7x2"
            // for the rows, which Number refuses.
            const auto x = value.find('x');
            if (x == std::string::npos) UsageError("option --size: \"" + value + "\" is not COLUMNSxROWS");
            request.Columns = Number("--size", value.substr(0, x), 1, 64);
            request.Rows = Number("--size", value.substr(x + 1), 1, 64);
            sized = true;
        } else if (arg == "--outline") {
            outlineFile = value;
        } else if (arg == "--pieces") {
            pieces = Number(arg, value, 2, 64);
        } else if (arg == "--health") {
            std::stringstream list(value);
            std::string item;
            while (std::getline(list, item, ',')) {
                const auto colon = item.find(':');
                if (colon == std::string::npos) UsageError("option --health: \"" + item + "\" is not HEALTH:COUNT");
                // Only collected here, because --pieces may still follow and sets how many pieces
                // there are to share the healths among. A repeated --health adds to the list.
                healthMix.emplace_back(Number("--health", item.substr(0, colon), 1, 16),
                                       Number("--health", item.substr(colon + 1), 0, 64));
            }
        } else if (arg == "--obstacles") {
            request.Obstacles = Number(arg, value, 0, 4096);
            obstaclesGiven = true;
        } else if (arg == "--hidden") {
            request.Hidden = Number(arg, value, 0, 4096);
            hiddenGiven = true;
        } else if (arg == "--candidates") {
            candidates = Number(arg, value, 1, 100000);
        } else if (arg == "--seed") {
            // The limit is the largest int, which Number returns, so seeds above it cannot be
            // asked for.
            seed = static_cast<std::uint32_t>(Number(arg, value, 0, 2147483647));
        } else if (arg == "--top") {
            top = Number(arg, value, 1, 100000);
        } else if (arg == "--out") {
            out = value;
        } else {
            UsageError("unknown option " + arg);
        }
    }
    if (!outlineFile.empty()) {
        if (sized) UsageError("option --size cannot be used with --outline, which gives the size");
        std::ifstream in(outlineFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Tests the file stream, not text: inserting from an empty file marks text as failed, yet
        // an empty outline should reach ReadOutline and be judged there.
        if (!in) {
            std::cerr << "quorbel-levelgen: cannot read outline file " << outlineFile << "\n";
            return 2;
        }
        try {
            request.Outline = LevelGenerator::ReadOutline(text.str());
        } catch (const std::invalid_argument& e) {
            std::cerr << "quorbel-levelgen: " << outlineFile << ": " << e.what() << "\n";
            return 2;
        }
        // An outline brings its own obstacles and hidden cells, so random ones are added only on
        // request.
        if (!obstaclesGiven) request.Obstacles = 0;
        if (!hiddenGiven) request.Hidden = 0;
    }
    // The folder for --out is made (or found) before any board is, so a bad one costs no search.
    if (!out.empty()) {
        std::error_code ec, statusError;
        // A folder that already exists is not an error here. Both error codes are collected
        // instead of thrown, so the checks below can choose the clearest reason.
        std::filesystem::create_directories(out, ec);
        const std::filesystem::file_status status = std::filesystem::status(out, statusError);
        std::string reason;
        // Tested before ec, so that a path taken by a file is named as such and not by the
        // system's general error text.
        if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
            reason = "it is a file, not a folder";
        else if (ec)
            reason = ec.message();
        else if (!std::filesystem::is_directory(status))
            reason = "it is not a folder";
        if (!reason.empty()) {
            std::cerr << "quorbel-levelgen: option --out: cannot write the boards into " << out << ": " << reason
                      << "\n";
            return 2;
        }
    }
    // Each piece starts with health 1, and the mix then overwrites pieces from the front. With 5
    // pieces and "3:2,2:1" the healths become 3, 3, 2, 1, 1.
    request.PieceHealths.assign(pieces, 1);
    int next = 0;
    for (const auto& [health, count] : healthMix) {
        for (int k = 0; k < count; ++k) {
            // Checked before the write, so next stays a valid index. A mix that covers exactly all
            // the pieces passes; one piece more is an error.
            if (next == pieces) UsageError("option --health: more pieces than --pieces " + std::to_string(pieces));
            request.PieceHealths[next++] = health;
        }
    }

    try {
        const LevelGenerator generator(request);
        const std::vector<LevelCandidate> ranked = generator.Generate(seed, candidates);
        if (ranked.empty()) {
            std::cerr << "quorbel-levelgen: no board could be made for this request\n";
            return 1;
        }
        // Stops at the end of the list or after top boards, whichever comes first; the generator
        // may return fewer than were asked for.
        for (int rank = 0; rank < static_cast<int>(ranked.size()) && rank < top; ++rank) {
            const LevelCandidate& c = ranked[rank];
            std::cout << "#" << rank + 1 << "  seed " << c.Seed << "  difficulty " << std::fixed << std::setprecision(2)
                      << c.Difficulty << "  " << c.Solution.size() << " jumps" << (c.Optimal ? "" : " (fewest not proven)")
                      << "  dead first jumps " << c.DeadFirstMoves << "/" << c.FirstMoves << "  search " << c.SearchNodes
                      << " positions\n"
                      << GridGraphConverter::ToPicture(c.Board) << "\n";
            if (!out.empty()) {
                GridGraph graph = GridGraphConverter::ToGridGraph(c.Board);
                // Rank and seed both go into the name: the best board from seed 7 becomes
                // candidate-1-seed7.json.
                const std::filesystem::path file =
                    std::filesystem::path(out) / ("candidate-" + std::to_string(rank + 1) + "-seed" + std::to_string(c.Seed) + ".json");
                BoardAssetWriter::WriteFileAtomically(file, BoardAssetWriter::GridGraphToText(graph), file.string());
            }
        }
    } catch (const AssetError& e) {
        // A file that cannot be written ends the run here; boards listed before it have already
        // been printed and saved.
        std::cerr << "quorbel-levelgen: " << e.what() << "\n";
        return 2;
    } catch (const std::invalid_argument& e) {
        std::cerr << "quorbel-levelgen: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
