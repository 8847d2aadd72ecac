// quorbel-solve: tells for each board file whether it can be won, in how few jumps, and can record the win.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/AssetError.h"
#include "board/BoardAssetReader.h"
#include "board/BoardAssetWriter.h"
#include "engine/AssetPaths.h"
#include "tools/solver/GridGraphConverter.h"
#include "tools/solver/Solver.h"
#include "tools/solver/SolverBoardError.h"

namespace {

using quorbel::solver::GridGraphConverter;
using quorbel::solver::SolveOutcome;
using quorbel::solver::SolveResult;
using quorbel::solver::Solver;
using quorbel::solver::SolverBoardError;
using quorbel::solver::SolverOptions;
using Json = nlohmann::json;

constexpr int kExitSolvable = 0;
constexpr int kExitUnsolvable = 1;
constexpr int kExitBadInput = 2;

const char* const kUsage =
    "usage: quorbel-solve [options] BOARD.json...\n"
    "\n"
    "Decides for each board whether it can be won and prints one line per board:\n"
    "  FILE: solvable, N jumps     (N is the fewest jumps that win)\n"
    "  FILE: unsolvable\n"
    "\n"
    "A board the solver cannot handle (bad data, too many cells, cells too far apart) or\n"
    "cannot decide is reported on standard error as FILE: REASON, and the other boards are\n"
    "still answered.\n"
    "\n"
    "exit status (the worst over all boards):\n"
    "  0  every board is solvable\n"
    "  1  some board is unsolvable\n"
    "  2  bad input or error: a bad option or board, or a board that could not be decided\n"
    "\n"
    "options:\n"
    "  --record          write each solution as the board's recorded solution (its hints),\n"
    "                    next to the board as NAME.record.json unless the board already links\n"
    "                    one, and link it from the board\n"
    "  --json            print the results as one JSON document instead of lines\n"
    "  --any             stop at the first win found instead of the fewest jumps\n"
    "  --max-memory MB   cap of the search table (default 1024)\n"
    "  --assets DIR      the assets folder that board references are keys into\n"
    "  -h, --help        show this help\n";

struct Options {
    bool Record = false;
    bool JsonOutput = false;
    SolverOptions Solver;
    std::vector<std::string> Files;
};

[[noreturn]] void UsageError(const std::string& message) {
    std::cerr << "quorbel-solve: " << message << "\n" << "Try 'quorbel-solve --help'.\n";
    std::exit(kExitBadInput);
}

Options ParseArguments(int argc, char** argv) {
    Options options;
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (onlyFiles || arg.empty() || arg[0] != '-') {
            options.Files.push_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            std::exit(kExitSolvable);
        } else if (arg == "--record") {
            options.Record = true;
        } else if (arg == "--json") {
            options.JsonOutput = true;
        } else if (arg == "--any") {
            options.Solver.FewestJumps = false;
        } else if (arg == "--max-memory" || arg == "--assets") {
            if (i + 1 >= argc) UsageError("option " + arg + " needs a value");
            const std::string value = argv[++i];
            if (arg == "--assets") {
                engine::AssetPaths::SetRoot(value);
                continue;
            }
            char* end = nullptr;
            const unsigned long long megabytes = std::strtoull(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || megabytes < 1 || megabytes > (1ull << 20)) {
                UsageError("option --max-memory: \"" + value + "\" is not a size in MB (1 to 1048576)");
            }
            options.Solver.MaxTableBytes = static_cast<std::size_t>(megabytes) << 20;
        } else {
            UsageError("unknown option " + arg);
        }
    }
    if (options.Files.empty()) UsageError("no board files given");
    return options;
}

// The asset key of a file inside the assets folder, or nothing when it lies elsewhere.
std::optional<std::string> KeyOf(const std::filesystem::path& file) {
    std::error_code ec;
    const auto root = std::filesystem::weakly_canonical(engine::AssetPaths::Root(), ec);
    if (ec) return std::nullopt;
    const auto full = std::filesystem::weakly_canonical(file, ec);
    if (ec) return std::nullopt;
    const std::string key = full.lexically_relative(root).generic_string();
    if (!engine::AssetPaths::IsValidKey(key)) return std::nullopt;
    return key;
}

// Writes the recorded solution and links it from the board; returns the solution's key.
std::string Record(GridGraph& graph, const std::string& file, const SolveResult& result) {
    std::string key = graph.RecordChessPlanKey;
    if (key.empty()) {
        const auto boardKey = KeyOf(file);
        if (!boardKey) {
            throw AssetError(file, "RecordChessPlan",
                             "cannot record: the board is not inside the assets folder " +
                                 engine::AssetPaths::Root().string() +
                                 ", so no asset key can refer to its solution (see --assets)");
        }
        std::string stem = *boardKey;
        if (stem.size() > 5 && stem.substr(stem.size() - 5) == ".json") stem.resize(stem.size() - 5);
        key = stem + ".record.json";
    }
    auto record = std::make_shared<RecordChess>(GridGraphConverter::ToRecordChess(graph, result.Jumps));
    record->AssetKey = key;
    BoardAssetWriter::SaveRecordChess(*record, key);
    if (graph.RecordChessPlanKey != key) {
        graph.RecordChessPlanKey = key;
        graph.RecordChessPlan = record;
        BoardAssetWriter::WriteFileAtomically(file, BoardAssetWriter::GridGraphToText(graph), file);
    }
    return key;
}

Json PositionJson(const GridGraph& graph, int cell) {
    const NodePosition& p = graph.gridNodes.at(cell).Position;
    return Json::array({p.X, p.Y});
}

// Solves one board; returns its exit status and fills its JSON result.
int SolveFile(const Options& options, const std::string& file, Json& out) {
    out["file"] = file;
    try {
        GridGraph graph = BoardAssetReader::LoadGridGraphFile(file);
        std::optional<Solver> solver;
        try {
            solver.emplace(GridGraphConverter::ToSolverBoard(graph), options.Solver);
        } catch (const SolverBoardError& e) {
            const std::string field = e.CellIndex() < 0
                                          ? std::string("gridNodes")
                                          : "gridNodes[" + std::to_string(e.CellIndex()) + "]." + e.Field();
            throw AssetError(file, field, e.what());
        }
        const auto started = std::chrono::steady_clock::now();
        const SolveResult result = solver->Solve();
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();

        out["nodes"] = result.Stats.Nodes();
        out["tableEntries"] = result.Stats.TableEntries;
        out["tableBytes"] = result.Stats.TableBytes;
        out["symmetries"] = result.Stats.Symmetries;
        out["milliseconds"] = milliseconds;
        if (result.Outcome == SolveOutcome::TooLarge) {
            out["result"] = "error";
            out["error"] = file + ": " + result.Message;
            std::cerr << "quorbel-solve: " << file << ": " << result.Message << " (see --max-memory)\n";
            return kExitBadInput;
        }
        if (result.Outcome == SolveOutcome::Unsolvable) {
            out["result"] = "unsolvable";
            if (result.Stats.ClassProof) out["proof"] = "position class";
            if (!options.JsonOutput) std::cout << file << ": unsolvable\n";
            return kExitUnsolvable;
        }
        out["result"] = "solvable";
        out["jumps"] = result.Jumps.size();
        out["fewest"] = result.Optimal;
        Json steps = Json::array();
        for (const auto& jump : result.Jumps) {
            steps.push_back({{"from", PositionJson(graph, jump.From)},
                             {"over", PositionJson(graph, jump.Over)},
                             {"to", PositionJson(graph, jump.To)}});
        }
        out["solution"] = std::move(steps);
        if (options.Record) out["recorded"] = Record(graph, file, result);
        const bool unproven = options.Solver.FewestJumps && !result.Optimal;
        if (unproven) out["note"] = result.Message;
        if (!options.JsonOutput) {
            std::cout << file << ": solvable, " << result.Jumps.size() << " jumps";
            if (unproven) std::cout << " (fewest not proven: " << result.Message << ")";
            std::cout << "\n";
        }
        return kExitSolvable;
    } catch (const AssetError& e) {
        out["result"] = "error";
        out["error"] = e.what();
        std::cerr << "quorbel-solve: " << e.what() << "\n";
        return kExitBadInput;
    } catch (const std::exception& e) {
        out["result"] = "error";
        out["error"] = file + ": " + e.what();
        std::cerr << "quorbel-solve: " << file << ": " << e.what() << "\n";
        return kExitBadInput;
    } catch (...) {
        // Whatever goes wrong, the board was not decided: never let it read as unsolvable.
        out["result"] = "error";
        out["error"] = file + ": internal error";
        std::cerr << "quorbel-solve: " << file << ": internal error\n";
        return kExitBadInput;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // An escaping exception would end the process with a status of its own; any failure
    // outside a board's own answer is reported as an error instead.
    try {
        const Options options = ParseArguments(argc, argv);
        int status = kExitSolvable;
        Json boards = Json::array();
        for (const std::string& file : options.Files) {
            Json result = Json::object();
            const int fileStatus = SolveFile(options, file, result);
            status = std::max(status, fileStatus);
            boards.push_back(std::move(result));
        }
        if (options.JsonOutput) {
            // File names need not be UTF-8; replace what JSON cannot hold rather than fail.
            std::cout << Json{{"boards", std::move(boards)}}.dump(2, ' ', false, Json::error_handler_t::replace)
                      << "\n";
        }
        return status;
    } catch (const std::exception& e) {
        std::cerr << "quorbel-solve: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "quorbel-solve: internal error\n";
    }
    return kExitBadInput;
}
