// quorbel-solve: tells for each board file whether it can be won, in how few jumps, and can record the win.
// SPDX-License-Identifier: MIT
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "board/AssetError.h"
#include "board/BoardAssetReader.h"
#include "board/BoardAssetWriter.h"
#include "board/BoardCode.h"
#include "engine/AssetPaths.h"
#include "engine/BuildInfo.h"
#include "engine/FileError.h"
#include "engine/Files.h"
#include "engine/PlatformLog.h"
#include "solver/GridGraphConverter.h"
#include "solver/ProofCheck.h"
#include "solver/Solver.h"
#include "solver/SolverBoardError.h"

namespace {

using quorbel::solver::GridGraphConverter;
using quorbel::solver::PagodaCertificate;
using quorbel::solver::ProofCheck;
using quorbel::solver::SolveOutcome;
using quorbel::solver::Solver;
using quorbel::solver::SolverBoardError;
using quorbel::solver::SolveResult;
using quorbel::solver::SolverOptions;
using Json = nlohmann::json;

// Solves each board named on the command line in turn, or with --check-proof verifies the proofs
// of an earlier run without solving. ParseArguments fills Options; main passes each board to
// SolveFile, which loads it, checks its extent, runs the solver under the memory and time caps,
// prints the answer and fills one JSON object. A failure on one board becomes that board's status,
// so the rest are still answered, and Rank picks the status the process ends with. CheckProofs
// reads back what CertificateJson wrote, so the two must agree on the format.
constexpr int kExitSolvable = 0;
constexpr int kExitUnsolvable = 1;
constexpr int kExitBadInput = 2;
// Also the answer when the time cap ends a search, not just when memory runs out.
constexpr int kExitTooLarge = 3;

// The exit status over several boards is the worst one: bad input outranks a board too large
// to decide, which outranks an unsolvable board.
int Rank(int status) {
    // The numbers of the statuses do not follow their severity: 3 is milder than 2. Compare
    // statuses through this function, not directly. A status not listed counts as the worst.
    switch (status) {
    case kExitSolvable: return 0;
    case kExitUnsolvable: return 1;
    case kExitTooLarge: return 2;
    default: return 3;
    }
}

// The limits, defaults and exit statuses told here are set in code elsewhere, so a change there
// needs a change in this text as well.
const char* const kUsage =
    "usage: quorbel-solve [options] BOARD.json... [--code CODE]...\n"
    "\n"
    "Decides for each board whether it can be won and prints one line per board:\n"
    "  FILE: solvable, N jumps     (N is the fewest jumps that win)\n"
    "  FILE: unsolvable\n"
    "\n"
    "A board the solver cannot handle (bad data, no cells, a cell outside its Column x Row\n"
    "extent, too many cells, cells too far apart) or cannot decide within the memory cap or the\n"
    "time cap is reported on standard error as FILE: REASON, and the other boards are still\n"
    "answered.\n"
    "\n"
    "exit status (the worst over all boards, in this order: 2, 3, 1, 0):\n"
    "  0  every board is solvable\n"
    "  1  some board is unsolvable\n"
    "  2  bad input or error: a bad option or board\n"
    "  3  some board is too large: it could not be decided within --max-memory or\n"
    "     --max-seconds\n"
    "\n"
    "options:\n"
    "  --code CODE       also decide the board a board code holds (named by its code;\n"
    "                    a code that cannot be read is bad input)\n"
    "  --record          write each solution as the board's recorded solution (its hints),\n"
    "                    next to the board as NAME.record.json unless the board already links\n"
    "                    one, and link it from the board\n"
    "  --json            print the results as one JSON document instead of lines\n"
    "  --any             stop at the first win found instead of the fewest jumps\n"
    "  --check-proof FILE  check the proofs in FILE (the --json output of an earlier run)\n"
    "                    against the boards it names, without solving: exit 0 when every\n"
    "                    proof holds, 1 when one fails, 2 for bad input\n"
    "  --max-memory MB   cap of the memory the whole search may use (default 1024)\n"
    "  --max-seconds S   cap of the time each board's search may take (default none)\n"
    "  --assets DIR      the assets folder that board references are keys into (default:\n"
    "                    $QUORBEL_ASSETS, else the one installed or in the source tree beside\n"
    "                    this program)\n"
    "  --quiet           log errors only (also QUORBEL_LOG=quiet)\n"
    "  --verbose         log where files were found too (also QUORBEL_LOG=verbose)\n"
    "  --version         show the version and exit\n"
    "  -h, --help        show this help\n";

// What the command line asked for. Files and IsCode run in parallel: ParseArguments appends to
// both together, and main reads them by the same index.
struct Options {
    bool Record = false;
    bool JsonOutput = false;
    std::string CheckProof; // the file of proofs to check, or empty
    double MaxSeconds = 0; // 0: no time cap
    SolverOptions Solver;
    std::vector<std::string> Files;
    // Which of Files are board codes rather than file names.
    std::vector<bool> IsCode;
};

[[noreturn]] void UsageError(const std::string& message) {
    std::cerr << "quorbel-solve: " << message << "\n" << "Try 'quorbel-solve --help'.\n";
    std::exit(kExitBadInput);
}

// Reads the arguments from left to right and checks combinations at the end, when all are known.
// Help, version and any usage error end the process from inside this function, so a returned
// Options has passed the checks below. The assets root and the log verbosity take effect at once
// as global settings and are not kept in Options.
Options ParseArguments(int argc, char** argv) {
    Options options;
    try {
        engine::PlatformLog::UseEnvironment(); // --quiet and --verbose below win over it
    } catch (const std::invalid_argument& e) {
        UsageError(e.what());
    }
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // After "--" each argument is a board file, even one that starts with a dash. An empty
        // argument also counts as a file, and testing for it first keeps arg[0] meaningful.
        if (onlyFiles || arg.empty() || arg[0] != '-') {
            options.Files.push_back(arg);
            options.IsCode.push_back(false);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            std::exit(kExitSolvable);
        } else if (arg == "--version") {
            std::cout << engine::BuildInfo::VersionLine("quorbel-solve") << "\n";
            std::exit(kExitSolvable);
        } else if (arg == "--quiet") {
            engine::PlatformLog::SetVerbosity(engine::PlatformLog::Verbosity::Quiet);
        } else if (arg == "--verbose") {
            engine::PlatformLog::SetVerbosity(engine::PlatformLog::Verbosity::Verbose);
        } else if (arg == "--record") {
            options.Record = true;
        } else if (arg == "--json") {
            options.JsonOutput = true;
        } else if (arg == "--any") {
            options.Solver.FewestJumps = false;
        } else if (arg == "--code") {
            if (i + 1 >= argc) UsageError("option --code needs a value");
            // The next argument is taken as the code whatever it looks like, so a code may begin
            // with a dash.
            options.Files.push_back(argv[++i]);
            options.IsCode.push_back(true);
        } else if (arg == "--check-proof") {
            if (i + 1 >= argc) UsageError("option " + arg + " needs a value");
            options.CheckProof = argv[++i];
        } else if (arg == "--max-memory" || arg == "--max-seconds" || arg == "--assets") {
            if (i + 1 >= argc) UsageError("option " + arg + " needs a value");
            const std::string value = argv[++i];
            if (arg == "--assets") {
                engine::AssetPaths::SetRoot(value);
                continue;
            }
            if (arg == "--max-seconds") {
                char* end = nullptr;
                const double seconds = std::strtod(value.c_str(), &end);
                // Written as a plain number, so "nan", "inf" and hex forms are refused too.
                const bool plain = value.find_first_not_of("0123456789.") == std::string::npos;
                // The parts catch different things: "1.2.3" stops strtod at the second dot, "1e3"
                // fails the plain test, and "0" fails the lower limit. The written limit 1000000
                // itself is accepted.
                if (value.empty() || *end != '\0' || !plain || !(seconds > 0) || seconds > 1e6) {
                    UsageError("option --max-seconds: \"" + value +
                               "\" is not a number of seconds (above 0, at most 1000000)");
                }
                options.MaxSeconds = seconds;
                continue;
            }
            char* end = nullptr;
            const unsigned long long megabytes = std::strtoull(value.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps, so "-1" becomes the largest value and fails
            // the upper limit. Empty text would leave end on the terminator, hence its own test.
            if (value.empty() || *end != '\0' || megabytes < 1 || megabytes > (1ull << 20)) {
                UsageError("option --max-memory: \"" + value + "\" is not a size in MB (1 to 1048576)");
            }
            // Megabytes to bytes by a shift of 20: 1024 becomes 1073741824.
            options.Solver.MaxMemoryBytes = static_cast<std::size_t>(megabytes) << 20;
        } else {
            UsageError("unknown option " + arg);
        }
    }
    // The proof file names its own boards, so a list of boards beside it would have no use.
    if (!options.CheckProof.empty() && !options.Files.empty()) UsageError("--check-proof takes no board files");
    if (options.Files.empty() && options.CheckProof.empty()) UsageError("no board files given");
    // A code has no file beside which its solution could be kept and linked.
    if (options.Record && std::find(options.IsCode.begin(), options.IsCode.end(), true) != options.IsCode.end())
        UsageError("option --record: a board code has no board file to record its solution for");
    return options;
}

// The asset key of a file inside the assets folder, or nothing when it lies elsewhere.
std::optional<std::string> KeyOf(const std::filesystem::path& file) {
    std::error_code ec;
    // Both paths are made canonical so that links and ".." do not hide that a file lies inside the
    // root. weakly_canonical also accepts a path whose last parts do not exist.
    const auto root = std::filesystem::weakly_canonical(engine::AssetPaths::Root(), ec);
    if (ec) return std::nullopt;
    const auto full = std::filesystem::weakly_canonical(file, ec);
    if (ec) return std::nullopt;
    // With the root /a/assets, the file /a/assets/levels/1.json gives "levels/1.json". The file
    // /a/b.json gives "../b.json", and it is left to IsValidKey to turn such a path down.
    const std::string key = full.lexically_relative(root).generic_string();
    if (!engine::AssetPaths::IsValidKey(key)) return std::nullopt;
    return key;
}

// Writes the recorded solution and links it from the board; returns the solution's key.
std::string Record(GridGraph& graph, const std::string& file, const SolveResult& result) {
    // A board that already links a solution keeps that key, and its solution is saved again under
    // it; a new key is made up only when there is none.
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
        // "levels/7.json" becomes "levels/7" and then "levels/7.record.json". The size test keeps
        // a key that is nothing but ".json" from becoming empty.
        if (stem.size() > 5 && stem.substr(stem.size() - 5) == ".json") stem.resize(stem.size() - 5);
        key = stem + ".record.json";
    }
    auto record = std::make_shared<RecordChess>(GridGraphConverter::ToRecordChess(graph, result.Jumps));
    record->AssetKey = key;
    // Saved before the board is rewritten: if this throws, the board file is unchanged and does
    // not link a solution that was not saved.
    BoardAssetWriter::SaveRecordChess(*record, key);
    // The board file is rewritten only when the link is new. With an existing link the solution
    // alone changes.
    if (graph.RecordChessPlanKey != key) {
        graph.RecordChessPlanKey = key;
        graph.RecordChessPlan = record;
        BoardAssetWriter::WriteFileAtomically(file, BoardAssetWriter::GridGraphToText(graph), file);
    }
    return key;
}

Json PositionJson(const GridGraph& graph, int cell) {
    // Solver cells and gridNodes share one numbering, which lets a cell index from a result be
    // looked up here. at() throws on an index out of range, and SolveFile then reports the board
    // as an error.
    const NodePosition& p = graph.gridNodes.at(cell).Position;
    return Json::array({p.X, p.Y});
}

// The proof of an unsolvable board in a form anyone can check against the board: each pagoda
// weighting with the end cell it rules out and its weights by cell (cells left out weigh 0),
// and the position class of the start with the end cells it rules out.
Json CertificateJson(const GridGraph& graph, const SolveResult& result) {
    // Converted again from the graph, because the board given to the solver is not kept by
    // SolveFile.
    const quorbel::solver::SolverBoard board = GridGraphConverter::ToSolverBoard(graph);
    Json pagodas = Json::array();
    for (const PagodaCertificate& pagoda : result.Pagodas) {
        Json weights = Json::array();
        for (std::size_t cell = 0; cell < pagoda.Weights.size(); ++cell) {
            // Left out to keep the proof short; CheckProofs fills in 0 for each cell it does not
            // find listed.
            if (pagoda.Weights[cell] == 0) continue;
            Json entry = PositionJson(graph, static_cast<int>(cell));
            // The weight goes third, after X and Y: weight 1 on the cell at (2, 3) is written [2,
            // 3, 1]. CheckProofs reads the entry by these places.
            entry.push_back(pagoda.Weights[cell]);
            weights.push_back(std::move(entry));
        }
        pagodas.push_back({{"end", PositionJson(graph, pagoda.EndCell)}, {"weights", std::move(weights)}});
    }
    // Stays null in the output when the board has no start class to report.
    Json positionClass = nullptr;
    if (const auto start = ProofCheck::StartClass(board)) {
        Json ends = Json::array();
        for (std::size_t cell = 0; cell < board.Cells.size(); ++cell) {
            const auto kind = board.Cells[cell].Kind;
            // Only cells of these two kinds are considered as places where the last piece could
            // end; the others are not listed as ruled out.
            if (kind != quorbel::solver::CellKind::Empty && kind != quorbel::solver::CellKind::Piece) continue;
            // A cell whose class differs from that of the start cannot be the end, so it goes into
            // the list.
            if (ProofCheck::ClassOf(board, static_cast<int>(cell)) != *start) {
                ends.push_back(PositionJson(graph, static_cast<int>(cell)));
            }
        }
        positionClass = {{"start", *start}, {"rulesOut", std::move(ends)}};
    }
    return {{"pagodas", std::move(pagodas)}, {"positionClass", std::move(positionClass)}};
}

// Checks every proof in a file of --json output against the board it names; returns the exit
// status (0 all hold, 1 one fails, 2 bad input). Boards without a proof are passed over.
int CheckProofs(const std::string& file) {
    // Works in two stages. A file that cannot be read, is not JSON or has no list of boards ends
    // the check at once. After that each entry is handled by itself, so a bad one sets the status
    // and the next is still checked.
    Json document;
    try {
        document = Json::parse(engine::Files::ReadAllText(file));
    } catch (const engine::FileError& e) {
        std::cerr << "quorbel-solve: " << e.what() << "\n";
        return kExitBadInput;
    } catch (const Json::exception& e) {
        std::cerr << "quorbel-solve: " << file << ": not JSON: " << e.what() << "\n";
        return kExitBadInput;
    }
    if (!document.is_object() || !document.contains("boards") || !document["boards"].is_array()) {
        std::cerr << "quorbel-solve: " << file << ": boards: expected the list of boards of a --json run\n";
        return kExitBadInput;
    }
    int status = kExitSolvable;
    int checked = 0;
    const Json& boards = document["boards"];
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const std::string where = file + ": boards[" + std::to_string(i) + "]";
        try {
            const Json& entry = boards[i];
            // Solvable boards, and unsolvable ones without a certificate, are skipped before their
            // board file is opened.
            if (!entry.is_object() || !entry.contains("certificate")) continue;
            const std::string boardFile = entry.at("file").get<std::string>();
            // The board is loaded afresh, so the proof is judged against the file as it is now and
            // not as it was when solved.
            const GridGraph graph = BoardAssetReader::LoadGridGraphFile(boardFile);
            const quorbel::solver::SolverBoard board = GridGraphConverter::ToSolverBoard(graph);
            std::vector<PagodaCertificate> pagodas;
            // The reverse of PositionJson: finds the index of the cell at a position. It reads
            // just the first two items, so it serves both for an end [x, y] and for a weight entry
            // [x, y, w]. A position the board does not have throws, naming the field.
            auto cellAt = [&](const Json& position, const std::string& field) {
                const int x = position.at(0).get<int>(), y = position.at(1).get<int>();
                for (std::size_t c = 0; c < graph.gridNodes.size(); ++c) {
                    if (graph.gridNodes[c].Position.X == x && graph.gridNodes[c].Position.Y == y)
                        return static_cast<int>(c);
                }
                throw std::invalid_argument(field + ": no cell at [" + std::to_string(x) + ", " + std::to_string(y) +
                                            "]");
            };
            const Json& list = entry.at("certificate").at("pagodas");
            for (std::size_t p = 0; p < list.size(); ++p) {
                const std::string field = "certificate.pagodas[" + std::to_string(p) + "]";
                PagodaCertificate pagoda;
                pagoda.EndCell = cellAt(list[p].at("end"), field + ".end");
                // One weight for each solver cell, 0 unless listed. The indices from cellAt fit
                // because the solver's cells are numbered like gridNodes.
                pagoda.Weights.assign(board.Cells.size(), 0);
                for (const Json& weight : list[p].at("weights")) {
                    // A cell listed twice keeps its last weight.
                    pagoda.Weights[cellAt(weight, field + ".weights")] = weight.at(2).get<std::int64_t>();
                }
                pagodas.push_back(std::move(pagoda));
            }
            // Counted once the proof has been read in full, whether it then holds or fails.
            ++checked;
            // Problem returns a reason when the proof fails and nothing when it holds. It is given
            // the board and the weightings alone; the certificate's positionClass entry is not
            // read here.
            if (const auto problem = ProofCheck::Problem(board, pagodas)) {
                std::cout << boardFile << ": proof fails: " << *problem << "\n";
                // Compared by rank so that a failed proof does not hide bad input found earlier:
                // status 2 has rank 3 and stays, since a failure has rank 1.
                if (Rank(kExitUnsolvable) > Rank(status)) status = kExitUnsolvable;
            } else {
                std::cout << boardFile << ": proof holds\n";
            }
        } catch (const AssetError& e) {
            std::cerr << "quorbel-solve: " << where << ": " << e.what() << "\n";
            // Assigned without comparing, because bad input has the highest rank.
            status = kExitBadInput;
        } catch (const std::exception& e) {
            std::cerr << "quorbel-solve: " << where << ": " << e.what() << "\n";
            status = kExitBadInput;
        }
    }
    // A file without proofs is not an error: the status stays 0, and this line tells that nothing
    // was verified.
    if (checked == 0 && status == kExitSolvable) std::cout << file << ": no proofs to check\n";
    return status;
}

// The memory the process holds now, from the kernel's count of its resident pages.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    // The first field of statm is the total program size, read only to reach the resident count
    // behind it. If the file cannot be read the result is 0, and the cap then counts nothing as
    // already in use.
    if (!(statm >> pages >> resident)) return 0;
    // The count is in pages: 2560 resident pages of 4096 bytes are 10485760 bytes.
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Refuses cells outside the board's extent: X in 0 .. Column - 1, Y in 0 .. Row - 1. Level
// files never have them; one there is a data error, not a cell to play on.
void CheckExtent(const GridGraph& graph, const std::string& file) {
    if (graph.gridNodes.empty()) throw AssetError(file, "gridNodes", "the board has no cells");
    for (std::size_t i = 0; i < graph.gridNodes.size(); ++i) {
        const NodePosition& p = graph.gridNodes[i].Position;
        // With 7 columns X may be 0 to 6, so a cell with X = 7 is refused. The first cell outside
        // ends the check and is the one named.
        if (p.X >= 0 && p.X < graph.Column && p.Y >= 0 && p.Y < graph.Row) continue;
        throw AssetError(file, "gridNodes[" + std::to_string(i) + "].Position",
                         "cell " + p.ToString() + " lies outside the board's " + std::to_string(graph.Column) +
                             " columns (Column) and " + std::to_string(graph.Row) + " rows (Row)");
    }
}

std::string SecondsText(double seconds) {
    std::ostringstream text;
    // A stream drops the trailing zeros that std::to_string would add: 2.5 prints as 2.5 and not
    // as 2.500000.
    text << seconds;
    return text.str();
}

// Runs the search; with a time cap, a watchdog sets `cancel` once `maxSeconds` have passed
// (the search looks at it every few thousand positions).
SolveResult SolveWithin(Solver& solver, std::atomic<bool>& cancel, double maxSeconds) {
    // Without a cap no watchdog is started and the search runs until it ends by itself.
    if (maxSeconds <= 0) return solver.Solve();
    std::mutex mutex;
    std::condition_variable done;
    // Guarded by mutex: written by the searching thread and read by the watchdog.
    bool finished = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // wait_for returns the value of the predicate, so false means the time ran out with the
        // search still going. The predicate also covers a wakeup without cause and a search that
        // ended before the watchdog began to wait.
        if (!done.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return finished; })) {
            cancel.store(true);
        }
    });
    // Wakes the watchdog early and joins it. It must run on each way out of the search, since
    // destroying a joinable std::thread ends the process, and the watchdog refers to this
    // function's locals.
    auto stopWatchdog = [&] {
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        done.notify_one();
        watchdog.join();
    };
    try {
        // The result stands as the solver returned it: a time cap that passes just as the search
        // ends does not change an answer already reached.
        SolveResult result = solver.Solve();
        stopWatchdog();
        return result;
    } catch (...) {
        // Joined before the exception goes on, as unwinding would otherwise destroy a running
        // thread.
        stopWatchdog();
        throw;
    }
}

// Solves one board; returns its exit status and fills its JSON result.
int SolveFile(const Options& options, const std::string& file, bool isCode, Json& out) {
    // The name goes in first, so that a result ending in an error still tells which board it
    // belongs to.
    out[isCode ? "code" : "file"] = file;
    try {
        GridGraph graph = isCode ? BoardCode::Read(file) : BoardAssetReader::LoadGridGraphFile(file);
        // Done before the solver is built, so a stray cell is reported as a data error of the
        // board file.
        CheckExtent(graph, file);
        // The cap bounds the whole process: what it already holds counts against it.
        SolverOptions solverOptions = options.Solver;
        // Measured after the board is loaded, so its memory is part of the count, and again for
        // each board, since what the process holds can change between them.
        solverOptions.MemoryInUse = ResidentBytes();
        // A new flag for each board: a time cap reached on one must not cancel the next.
        std::atomic<bool> cancel{false};
        solverOptions.Cancel = &cancel;
        // Held in an optional so that it can be built inside the try block and still be used after
        // it.
        std::optional<Solver> solver;
        try {
            solver.emplace(GridGraphConverter::ToSolverBoard(graph), solverOptions);
        } catch (const SolverBoardError& e) {
            // A negative index means the problem is not tied to one cell, so the whole list is
            // named. Index 4 with the field Position gives "gridNodes[4].Position".
            const std::string field = e.CellIndex() < 0
                                          ? std::string("gridNodes")
                                          : "gridNodes[" + std::to_string(e.CellIndex()) + "]." + e.Field();
            throw AssetError(file, field, e.what());
        }
        // The clock starts after loading and conversion, so the reported time is that of the
        // search.
        const auto started = std::chrono::steady_clock::now();
        const SolveResult result = SolveWithin(*solver, cancel, options.MaxSeconds);
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();

        // Filled in before the outcome is looked at, so boards that could not be decided carry
        // their search figures too.
        out["nodes"] = result.Stats.Nodes();
        out["tableEntries"] = result.Stats.TableEntries;
        out["tableBytes"] = result.Stats.TableBytes;
        out["peakBytes"] = result.Stats.PeakBytes;
        out["symmetries"] = result.Stats.Symmetries;
        out["milliseconds"] = milliseconds;
        if (result.Outcome == SolveOutcome::TooLarge) {
            out["result"] = "too large";
            out["error"] = file + ": " + result.Message;
            std::cerr << "quorbel-solve: " << file << ": " << result.Message << " (see --max-memory)\n";
            return kExitTooLarge;
        }
        if (result.Outcome == SolveOutcome::Cancelled) {
            // Only the time cap cancels a search here.
            const std::string message = "not decided within --max-seconds " + SecondsText(options.MaxSeconds) + " (" +
                                        std::to_string(result.Stats.Nodes()) +
                                        " positions searched): the board is too large to decide in that time";
            out["result"] = "too large";
            out["error"] = file + ": " + message;
            std::cerr << "quorbel-solve: " << file << ": " << message << "\n";
            return kExitTooLarge;
        }
        if (result.Outcome == SolveOutcome::Unsolvable) {
            out["result"] = "unsolvable";
            if (result.Stats.ClassProof) out["proof"] = "position class";
            // Written second, so this name stands if both flags are set; the certificate holds
            // both kinds of proof in any case.
            if (result.Stats.PagodaProof) out["proof"] = "pagoda weightings";
            // A board found unsolvable by the search alone gets neither a proof nor a certificate,
            // and --check-proof passes it over.
            if (result.Stats.ClassProof || result.Stats.PagodaProof)
                out["certificate"] = CertificateJson(graph, result);
            // With --json, standard output must hold a single document, so the plain line is left
            // out; errors go to standard error in both modes.
            if (!options.JsonOutput) std::cout << file << ": unsolvable\n";
            return kExitUnsolvable;
        }
        out["result"] = "solvable";
        out["jumps"] = result.Jumps.size();
        out["fewest"] = result.Optimal;
        Json steps = Json::array();
        // Each jump is written by cell positions instead of indices, so a reader needs no
        // knowledge of the order of the cells.
        for (const auto& jump : result.Jumps) {
            steps.push_back({{"from", PositionJson(graph, jump.From)},
                             {"over", PositionJson(graph, jump.Over)},
                             {"to", PositionJson(graph, jump.To)}});
        }
        out["solution"] = std::move(steps);
        // Comes before the solvable line is printed. If recording throws, the board is reported as
        // an error with status 2, and its result is overwritten although the solution is already
        // in the object.
        if (options.Record) out["recorded"] = Record(graph, file, result);
        // With --any the fewest jumps were not asked for, so a win that is not proven shortest
        // gets no note.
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
        // Printed without adding the file name, unlike the general case below: an AssetError is
        // built with the file it concerns.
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

// Runs the boards one after another, so each search has the memory cap to itself, and gathers
// their statuses and JSON results in the order given.
int main(int argc, char** argv) {
    // Large blocks always get pages of their own, returned to the system when freed, so that
    // one board's search does not leave the next board less of the memory cap.
    mallopt(M_MMAP_THRESHOLD, 16 * 1024);
    // An escaping exception would end the process with a status of its own; any failure
    // outside a board's own answer is reported as an error instead.
    try {
        const Options options = ParseArguments(argc, argv);
        // Proof checking replaces solving altogether; its own status becomes that of the process.
        if (!options.CheckProof.empty()) return CheckProofs(options.CheckProof);
        int status = kExitSolvable;
        Json boards = Json::array();
        for (std::size_t i = 0; i < options.Files.size(); ++i) {
            Json result = Json::object();
            const int fileStatus = SolveFile(options, options.Files[i], options.IsCode[i], result);
            // Keeps the worst status so far: boards ending in 1, 3 and 0 have ranks 1, 2 and 0, so
            // the process ends with 3.
            if (Rank(fileStatus) > Rank(status)) status = fileStatus;
            boards.push_back(std::move(result));
        }
        // Printed once, after the last board, so a reader gets a whole document or, if something
        // fails outside a board, none.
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
    // Reached only from the handlers above, since the try block returns on its normal paths.
    return kExitBadInput;
}
