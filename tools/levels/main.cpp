// quorbel-levelbuild: builds the shipped boards, their solutions and colouring plans, the
// chapters and the catalogue from the level plan, rebuilding only the levels whose plan changed,
// once it has checked that every chapter's icon, music, scenery and story keys exist.
// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/AssetError.h"
#include "board/BoardAssetWriter.h"
#include "engine/Files.h"
#include "engine/StrictJson.h"
#include "solver/GridGraphConverter.h"
#include "solver/LevelGenerator.h"
#include "tools/levels/ChapterAssets.h"
#include "tools/levels/LevelBuildStamp.h"
#include "tools/levels/LevelPlan.h"

namespace {

namespace fs = std::filesystem;
using quorbel::levels::ChapterAssets;
using quorbel::levels::LevelBuildStamp;
using quorbel::levels::LevelPlan;
using quorbel::solver::CellKind;
using quorbel::solver::GridGraphConverter;
using quorbel::solver::LevelCandidate;
using quorbel::solver::LevelGenerator;
using quorbel::solver::LevelRequest;
using quorbel::solver::SolverBoard;
using quorbel::solver::SolverJump;

// Printed to stdout with status 0 for --help, and to stderr with status 2 for a bad command line.
// It also documents the exit codes and output paths, so a change to main's options, return values
// or asset keys needs a matching change here.
const char* const kUsage =
    "usage: quorbel-levelbuild PLAN [--assets DIR] [--all] [--check [--chapter N]] [--dry-run]\n"
    "\n"
    "Builds the levels of the plan (hand-drawn boards as drawn, generated ones as the\n"
    "generator ranks them), solves each for its fewest jumps and writes under the assets\n"
    "folder: boards/cN/levelMM.json with .record.json (and .plan.json where asked),\n"
    "chapters/chapterN.json, chapters/catalogue.json and chapters/fewest.json (each level's\n"
    "proven fewest jumps). Only levels whose plan changed since the last build, or whose\n"
    "files no longer hold what it wrote, are built again; PLAN.built.json beside the plan\n"
    "keeps what each level's build wrote. Before it builds anything it checks that every\n"
    "chapter's icon, music and scenery exist and that both locales' LevelWords tables hold\n"
    "every key the set uses, naming each one missing. Then it prints the difficulty curve.\n"
    "Exit status: 0 when all is well, 1 when something is missing (nothing is written) or\n"
    "--check found a difference, 2 on a bad plan.\n"
    "\n"
    "options:\n"
    "  --assets DIR   the assets folder (default: assets)\n"
    "  --all          build every level (after a change to the generator or the solver)\n"
    "  --check        build every level, write nothing, and compare each file with the one\n"
    "                 under the assets folder byte for byte, naming each that differs\n"
    "  --chapter N    with --check: build and compare only chapter N's levels and file\n"
    "  --dry-run      build and report, but write nothing\n"
    "\n"
    "Last it lists the levels built whose fewest jumps changed against chapters/fewest.json\n"
    "before the run (\"2-5: 31 -> 30 jumps\"), as a change of the solver shortens them.\n";

// One level fully assembled but still in memory. Record and Plan are shared with Graph, which
// holds the same objects beside their asset keys, so a change through either pointer shows in
// both. Plan stays null unless the level asked for a colouring plan, and main tests it before
// adding a third file.
struct Built {
    int ChapterNumber = 0;
    int LevelNumber = 0;
    LevelCandidate Candidate;
    GridGraph Graph;
    std::shared_ptr<RecordChess> Record;
    std::shared_ptr<DrawingBoard> Plan;
};

// The request a board would have come from, so a hand-drawn board is rated like a generated one.
LevelRequest RequestOf(const SolverBoard& board) {
    // Counts the board's cells back into the settings a generator request would carry. A board
    // with pieces of health 1, 1 and 2 and one obstacle gives PieceHealths {1, 1, 2}, Obstacles 1
    // and Hidden 0.
    LevelRequest request;
    request.Columns = board.Columns;
    request.Rows = board.Rows;
    // The loop below appends and counts up, so whatever a default request holds has to go first,
    // or it would be added to the board's own pieces.
    request.PieceHealths.clear();
    request.Obstacles = 0;
    request.Hidden = 0;
    for (const auto& cell : board.Cells) {
        if (cell.Kind == CellKind::Piece) request.PieceHealths.push_back(cell.Health);
        if (cell.Kind == CellKind::Obstacle) ++request.Obstacles;
        if (cell.Kind == CellKind::Hide) ++request.Hidden;
    }
    return request;
}

// Both routes end in a LevelCandidate, so Build treats a drawn level and a generated one alike
// from here on. Failure is an invalid_argument that starts with the plan file and line passed as
// where; main's catch turns it into exit status 2.
LevelCandidate Make(const LevelPlan::Level& level, const std::string& where) {
    if (level.Drawn) {
        const SolverBoard board = GridGraphConverter::ToSolverBoard(*level.Drawn);
        auto rated = LevelGenerator(RequestOf(board)).Rate(board, 0);
        // Rate gives an empty result for a board it finds no win for. Such a level stops the whole
        // run before any file is written.
        if (!rated) throw std::invalid_argument(where + ": the drawn board cannot be won");
        return *rated;
    }
    LevelRequest request;
    request.Columns = level.Columns;
    request.Rows = level.Rows;
    request.PieceHealths = level.PieceHealths;
    request.Obstacles = level.Obstacles;
    request.Hidden = level.Hidden;
    const auto ranked = LevelGenerator(request).Generate(level.Seed, level.Candidates);
    // Checked before the list is indexed, because the generator may return fewer boards than the
    // number of candidates asked for. With 4 ranked boards, rank 4 passes and rank 5 throws.
    if (static_cast<int>(ranked.size()) < level.Rank) {
        throw std::invalid_argument(where + ": only " + std::to_string(ranked.size()) + " candidates, rank " +
                                    std::to_string(level.Rank) + " asked");
    }
    // Rank counts from 1 for the hardest, so rank 1 is element 0 and rank 3 is element 2.
    return ranked[level.Rank - 1];
}

// Colours the pieces in groups by when they leave in the recorded win: the first third to go
// Plan1, the next Plan2, the last Plan3, and the piece that stays Plan4. A player who asks for
// the hint sees which pieces to clear first without being shown every jump.
std::shared_ptr<DrawingBoard> ColouringPlan(const GridGraph& graph, const std::vector<SolverJump>& jumps) {
    const int count = static_cast<int>(graph.gridNodes.size());
    // Follows each piece by the node it started on: owner[i] is the starting node of the piece now
    // standing on node i, or -1 for none. The dye list is laid over the starting board, so a piece
    // must be known by where it began and not by where it ends up.
    std::vector<int> owner(count, -1);
    std::vector<int> health(count, 0);
    for (int i = 0; i < count; ++i) {
        if (graph.gridNodes[i].Status == GridStatus::Busy) {
            owner[i] = i;
            health[i] = graph.gridNodes[i].Health;
        }
    }
    std::vector<int> leftInOrder;
    for (const SolverJump& jump : jumps) {
        // Order matters: the moving piece's identity and health are copied to the landing node
        // before the node it left is emptied. The health has to travel too, since this piece may
        // itself be jumped over later.
        owner[jump.To] = owner[jump.From];
        health[jump.To] = health[jump.From];
        owner[jump.From] = -1;
        // A jumped piece loses one health and leaves when that reaches zero, so a piece of health
        // 2 enters the order at its second hit and keeps its node until then. The owner test comes
        // first so that a node without a piece is not counted down.
        if (owner[jump.Over] >= 0 && --health[jump.Over] == 0) {
            leftInOrder.push_back(owner[jump.Over]);
            owner[jump.Over] = -1;
        }
    }
    std::map<int, DyePlan> group;
    const int removed = static_cast<int>(leftInOrder.size());
    for (int k = 0; k < removed; ++k) {
        // Splits the leaving order into thirds by integer division. With 7 pieces removed, k = 0
        // to 2 gives 0, k = 3 and 4 gives 1, and k = 5 and 6 gives 2, so the groups hold 3, 2 and
        // 2 pieces. The cast relies on Plan1 to Plan3 having the values 1 to 3.
        group[leftInOrder[k]] = static_cast<DyePlan>(1 + std::min(2, k * 3 / std::max(1, removed)));
    }
    for (int i = 0; i < count; ++i) {
        // Whatever still stands after the last jump is looked up by its starting node, so the mark
        // goes where the survivor began, not where it finished.
        if (owner[i] >= 0) group[owner[i]] = DyePlan::Plan4;
    }
    auto plan = std::make_shared<DrawingBoard>();
    for (int i = 0; i < count; ++i) {
        // Every node gets an entry, in node order, not just those with pieces. A node that held no
        // piece at the start is absent from group and takes the default dye.
        NodeDye dye;
        dye.Position = graph.gridNodes[i].Position;
        const auto it = group.find(i);
        dye.DyePlanType = it == group.end() ? DyePlan::Default : it->second;
        plan->DyeList.push_back(dye);
    }
    return plan;
}

// Works in dependent steps: Make chooses and solves the board, the converter turns it into a
// graph, and the words, the record and the optional colouring plan are then attached. Nothing
// touches the disk here; main turns the result into text and decides whether to write it.
Built Build(const LevelPlan::Level& level, int chapterNumber, int levelNumber, const std::string& planFile) {
    const std::string where = planFile + ":" + std::to_string(level.Line);
    Built built;
    built.ChapterNumber = chapterNumber;
    built.LevelNumber = levelNumber;
    built.Candidate = Make(level, where);
    // An alias into built, so every setting below lands in the object that is returned.
    GridGraph& graph = built.Graph;
    graph = GridGraphConverter::ToGridGraph(built.Candidate.Board);
    // Level 5 of chapter 2 gets ID 205. IDs stay distinct as long as a chapter has no more than 99
    // levels.
    graph.ID = chapterNumber * 100 + levelNumber;
    // Every board keeps the same cell size and spacing, so cells look alike across the set.
    graph.Scale = 1.5f;
    graph.UnitLength = 1.5f;
    graph.Gap = 0.5f;
    // The nodes carry their own copy of the scale, so it has to be set on each of them as well as
    // on the graph.
    for (GridNode& node : graph.gridNodes) node.Scale = graph.Scale;

    const std::string base = ChapterAssets::BoardBase(chapterNumber, levelNumber);
    ChapterAssets::LevelWords words = ChapterAssets::WordsOf(level, chapterNumber, levelNumber);
    graph.IsEnableStartWord = level.StartWord;
    graph.StartWord = words.Start;
    graph.RandomWords = std::move(words.Random);
    graph.WinWord = words.Win;

    // The record replays the candidate's own solution, the same jumps ColouringPlan reads below,
    // so the hint colours and the recorded win agree.
    built.Record = std::make_shared<RecordChess>(GridGraphConverter::ToRecordChess(graph, built.Candidate.Solution));
    built.Record->AssetKey = base + ".record.json";
    // The graph gets both the object and its key. The same key names the file main writes for the
    // record, so the two must not be set apart from each other.
    graph.RecordChessPlan = built.Record;
    graph.RecordChessPlanKey = built.Record->AssetKey;
    if (level.ColouringPlan) {
        built.Plan = ColouringPlan(graph, built.Candidate.Solution);
        built.Plan->AssetKey = base + ".plan.json";
        graph.DrawingBoard = built.Plan;
        graph.DrawingBoardKey = built.Plan->AssetKey;
        graph.IsEnableDyeSelect = true;
    }
    graph.AssetKey = base + ".json";
    return built;
}

// The key is a path relative to the assets folder, such as "chapters/catalogue.json". Its folders
// are created first, because a new chapter's board folder may not exist yet.
void Write(const fs::path& assets, const std::string& key, const std::string& text) {
    const fs::path file = assets / key;
    fs::create_directories(file.parent_path());
    BoardAssetWriter::WriteFileAtomically(file, text, key);
}

// Writes each group as count, "x", health, in rising order of health because the map is sorted.
// Healths 1, 1 and 2 give "2x1 1x2"; a board without pieces gives an empty text.
std::string HealthMix(const SolverBoard& board) {
    std::map<int, int> mix;
    for (const auto& cell : board.Cells) {
        if (cell.Kind == CellKind::Piece) ++mix[cell.Health];
    }
    std::string text;
    for (const auto& [health, n] : mix) {
        if (!text.empty()) text += ' ';
        text += std::to_string(n);
        text += 'x';
        text += std::to_string(health);
    }
    return text;
}

int CountKind(const SolverBoard& board, CellKind kind) {
    return static_cast<int>(std::count_if(board.Cells.begin(), board.Cells.end(),
                                          [kind](const auto& cell) { return cell.Kind == kind; }));
}

// The curve table's line for one level.
std::string CurveRow(const Built& built) {
    const SolverBoard& board = built.Candidate.Board;
    char difficulty[16];
    std::snprintf(difficulty, sizeof difficulty, "%.2f", built.Candidate.Difficulty);
    std::ostringstream row;
    // A "?" after the number of jumps marks a solution that was not proven to be the shortest.
    // Dead first jumps are shown against all first jumps, as in "3/8".
    row << "| " << built.ChapterNumber << " | " << built.LevelNumber << " | " << board.Columns << "x" << board.Rows
        << " | " << board.CountPieces() << " | " << HealthMix(board) << " | " << CountKind(board, CellKind::Obstacle)
        << " | " << CountKind(board, CellKind::Hide) << " | " << built.Candidate.Solution.size()
        << (built.Candidate.Optimal ? "" : "?") << " | " << built.Candidate.DeadFirstMoves << "/"
        << built.Candidate.FirstMoves << " | " << built.Candidate.SearchNodes << " | " << difficulty << " |";
    return row.str();
}

// The fewest jumps by level ("1-1") in the assets before this run; empty when there are none.
std::map<std::string, int> RecordedFewest(const fs::path& assets) {
    std::map<std::string, int> fewest;
    const fs::path file = assets / "chapters" / "fewest.json";
    if (!engine::Files::Exists(file)) return fewest;
    nlohmann::json table;
    try {
        table = engine::StrictJson::Parse(engine::Files::ReadAllText(file));
    } catch (const engine::FileError& e) {
        throw std::invalid_argument(e.what());
    } catch (const engine::StrictJson::Error& e) {
        throw std::invalid_argument(file.string() + ": " + e.what());
    }
    if (!table.is_object()) throw std::invalid_argument(file.string() + ": expected an object of levels and jumps");
    for (auto it = table.begin(); it != table.end(); ++it) {
        // Whole numbers are required: 31 is accepted, while 31.0 or "31" is refused with the
        // level's name.
        if (!it.value().is_number_integer())
            throw std::invalid_argument(file.string() + ": " + it.key() + ": not a number of jumps");
        fewest[it.key()] = it.value().get<int>();
    }
    return fewest;
}

// This spelling is also the key in fewest.json. The lookup of earlier jump counts and the chapter
// filter under --check both depend on it, so changing it would cut the link to files already
// written.
std::string LevelName(int chapter, int level) { return std::to_string(chapter) + "-" + std::to_string(level); }

}  // namespace

// Runs in phases: read the arguments and the plan, check the chapter assets, gather every output
// text in memory, print the curve, then either compare with the disk or write. Since writing comes
// last, a level that cannot be built or repeats another leaves the assets as they were.
int main(int argc, char** argv) {
    std::string planFile;
    fs::path assets = "assets";
    bool dryRun = false;
    bool all = false;
    bool check = false;
    int onlyChapter = 0; // with --check: the one chapter compared
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--dry-run") {
            dryRun = true;
        } else if (arg == "--all") {
            all = true;
        } else if (arg == "--check") {
            check = true;
        } else if (arg == "--chapter" && i + 1 < argc) {
            const std::string value = argv[++i];
            std::size_t used = 0;
            try {
                onlyChapter = std::stoi(value, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stoi stops at the first character that is not a digit, so the length it used is
            // compared with the whole value: "3x" uses 1 of 2 characters and is refused. "0"
            // converts but fails the lower limit.
            if (used != value.size() || onlyChapter < 1) {
                std::cerr << "quorbel-levelbuild: --chapter takes a chapter number from 1, not " << value << "\n";
                return 2;
            }
        } else if (planFile.empty() && arg.rfind("--", 0) != 0) {
            planFile = arg;
        } else {
            std::cerr << "quorbel-levelbuild: unexpected argument " << arg << "\n" << kUsage;
            return 2;
        }
    }
    // A single chapter is allowed only for a comparison. A build of one chapter would save a stamp
    // that holds just that chapter's levels and so forget the rest.
    if (planFile.empty() || (onlyChapter > 0 && !check)) {
        std::cerr << kUsage;
        return 2;
    }

    try {
        const LevelPlan plan = LevelPlan::Read(planFile);
        // What the chapters need besides their boards is there before anything is built or
        // written, so an author learns every missing piece at once and in a moment.
        const std::vector<std::string> missing = ChapterAssets::Missing(plan, assets);
        for (const std::string& line : missing) std::cerr << "quorbel-levelbuild: " << line << "\n";
        if (!missing.empty()) {
            std::cerr << "quorbel-levelbuild: " << missing.size() << " missing, nothing written\n";
            return 1;
        }

        const fs::path stampFile = LevelBuildStamp::FileFor(planFile);
        LevelBuildStamp previous;
        // With --all or --check the earlier stamp is not even read, so previous stays empty and
        // every level takes the building branch.
        if (!all && !check) {
            try {
                previous = LevelBuildStamp::Read(stampFile);
            } catch (const std::invalid_argument& e) {
                std::cerr << "quorbel-levelbuild: " << e.what() << " (building every level)\n";
            }
        }
        // Filled afresh with kept and rebuilt levels alike, so levels that have left the plan drop
        // out of the saved stamp.
        LevelBuildStamp stamp;
        std::map<std::string, std::string> outputs; // asset key -> text, in key order
        std::vector<std::string> builtNames;
        // Read before anything is written, because this same run may replace fewest.json and the
        // old counts would then be gone.
        const std::map<std::string, int> before = RecordedFewest(assets);
        std::vector<std::string> changed; // "2-5: 31 -> 30 jumps"
        int kept = 0;
        std::map<std::string, std::string> pictures; // picture digest -> the level that has it
        nlohmann::ordered_json catalogue;
        catalogue["AssetReference_ChapterList"] = nlohmann::ordered_json::array();
        // The game compares a win with these and never searches for them itself; a level whose
        // fewest could not be proven is left out (the game then shows only the player's best).
        nlohmann::ordered_json fewest = nlohmann::ordered_json::object();
        std::vector<std::string> rows;
        for (std::size_t c = 0; c < plan.Chapters.size(); ++c) {
            // Chapter and level numbers are positions in the plan counted from 1. Moving a
            // statement therefore renumbers what follows it, along with the asset keys made from
            // those numbers.
            const int chapterNumber = static_cast<int>(c) + 1;
            if (onlyChapter > 0 && chapterNumber != onlyChapter) continue;
            const auto& chapterPlan = plan.Chapters[c];
            nlohmann::ordered_json chapter;
            chapter["ChapterName"] = chapterPlan.Name;
            chapter["BGM"] = ChapterAssets::MusicKey(chapterNumber);
            chapter["GridGraphList"] = nlohmann::ordered_json::array();
            for (std::size_t l = 0; l < chapterPlan.Levels.size(); ++l) {
                const LevelPlan::Level& levelPlan = chapterPlan.Levels[l];
                const int levelNumber = static_cast<int>(l) + 1;
                const std::string name = LevelName(chapterNumber, levelNumber);
                const std::string digest = LevelBuildStamp::PlanDigest(levelPlan, chapterNumber, levelNumber);
                LevelBuildStamp::Level record;
                if (!all && !check && previous.IsCurrent(chapterNumber, levelNumber, digest, assets)) {
                    // A kept level brings its file digests, picture, jump count and curve row from
                    // the old stamp. Its board files are not put into outputs, so they are neither
                    // rebuilt nor rewritten.
                    record = previous.Levels.at({chapterNumber, levelNumber});
                    ++kept;
                } else {
                    const Built built = Build(levelPlan, chapterNumber, levelNumber, planFile);
                    const GridGraph& graph = built.Graph;
                    record.Plan = digest;
                    // The digest is of the bare solver board, before words, ID or colours are
                    // added. Two levels with the same board therefore clash below even when their
                    // words differ.
                    record.Picture = LevelBuildStamp::Digest(GridGraphConverter::ToPicture(built.Candidate.Board));
                    std::vector<std::pair<std::string, std::string>> files = {
                        {built.Record->AssetKey, BoardAssetWriter::RecordChessToText(*built.Record)},
                        {graph.AssetKey, BoardAssetWriter::GridGraphToText(graph)}};
                    if (built.Plan)
                        files.emplace_back(built.Plan->AssetKey, BoardAssetWriter::DrawingBoardToText(*built.Plan));
                    for (auto& [key, text] : files) {
                        // The digest must be taken before the next line moves the text away.
                        record.Files[key] = LevelBuildStamp::Digest(text);
                        outputs[key] = std::move(text);
                    }
                    // Set only for a proven result. Otherwise the field keeps its default, and the
                    // test for a positive number further down leaves the level out of fewest.json.
                    if (built.Candidate.Optimal) record.Fewest = static_cast<int>(built.Candidate.Solution.size());
                    const auto was = before.find(name);
                    const int jumps = static_cast<int>(built.Candidate.Solution.size());
                    // Only levels built in this run are compared. A level with no earlier entry,
                    // being new or formerly unproven, is not listed as changed.
                    if (was != before.end() && was->second != jumps) {
                        changed.push_back(name + ": " + std::to_string(was->second) + " -> " + std::to_string(jumps) +
                                          " jumps" + (built.Candidate.Optimal ? "" : " (not proven fewest)"));
                    }
                    record.Row = CurveRow(built);
                    builtNames.push_back(name);
                }
                // emplace leaves an existing entry alone and returns it, so owner names the first
                // level in plan order with this picture. Kept levels take part through their
                // stored digest, which lets a new board be caught against one that was not
                // rebuilt.
                const auto [owner, fresh] = pictures.emplace(record.Picture, name);
                if (!fresh) {
                    throw std::invalid_argument(planFile + ":" + std::to_string(levelPlan.Line) + ": level " + name +
                                                " is the same board as level " + owner->second);
                }
                chapter["GridGraphList"].push_back(ChapterAssets::BoardBase(chapterNumber, levelNumber) + ".json");
                if (record.Fewest > 0) fewest[name] = record.Fewest;
                rows.push_back(record.Row);
                // Moved last, since the lines above still read the record's jump count and row.
                stamp.Levels[{chapterNumber, levelNumber}] = std::move(record);
            }
            // Produced for every chapter visited, even when all its levels were kept, because the
            // chapter's name or its list of levels may have changed. The ordered JSON keeps keys
            // as inserted, so equal content gives equal bytes.
            outputs[ChapterAssets::ChapterKey(chapterNumber)] = chapter.dump(2) + "\n";
            nlohmann::ordered_json entry;
            entry["AssetReferenceChapter"] = ChapterAssets::ChapterKey(chapterNumber);
            entry["ChapterNameKey"] = ChapterAssets::NameKey(chapterNumber);
            entry["LevelCount"] = chapterPlan.Levels.size();
            entry["ChapterIcon"] = ChapterAssets::IconKey(chapterNumber);
            catalogue["AssetReference_ChapterList"].push_back(entry);
        }
        // A number past the end makes the loop skip every chapter, so this is reached without
        // anything having been built.
        if (onlyChapter > static_cast<int>(plan.Chapters.size())) {
            std::cerr << "quorbel-levelbuild: the plan has no chapter " << onlyChapter << "\n";
            return 2;
        }
        // Both come from every chapter, so a check of one chapter leaves them out.
        if (onlyChapter == 0) {
            outputs["chapters/catalogue.json"] = catalogue.dump(2) + "\n";
            outputs["chapters/fewest.json"] = fewest.dump(2) + "\n";
        }

        std::cout << "| chapter | level | size | pieces | health | obstacles | hidden | jumps | dead first jumps | "
                     "search | difficulty |\n"
                  << "|---|---|---|---|---|---|---|---|---|---|---|\n";
        for (const std::string& row : rows) std::cout << row << "\n";

        // Returns before the writing part, so --check leaves the disk alone with or without
        // --dry-run.
        if (check) {
            int differ = 0;
            for (const auto& [key, text] : outputs) {
                std::string now;
                try {
                    now = engine::Files::ReadAllText(assets / key);
                } catch (const engine::FileError& e) {
                    std::cerr << "quorbel-levelbuild: " << e.what() << "\n";
                    // A file that cannot be read counts as one difference, and the comparison goes
                    // on so that a single run names them all.
                    ++differ;
                    continue;
                }
                if (now != text) {
                    std::cerr << "quorbel-levelbuild: " << (assets / key).string()
                              << " differs from what the plan builds\n";
                    ++differ;
                }
            }
            std::size_t compared = outputs.size();
            if (onlyChapter > 0) {
                // The shared files hold the other chapters too: compare this chapter's parts.
                const std::string name = std::to_string(onlyChapter) + "-";
                const auto shared = [&](const std::string& key) {
                    return engine::StrictJson::Parse(engine::Files::ReadAllText(assets / key));
                };
                // Rebuilds the ordered value as plain JSON by way of its text, so both sides have
                // the same type. Key order then no longer counts, unlike in the byte comparison
                // above.
                const auto plain = [](const nlohmann::ordered_json& j) { return nlohmann::json::parse(j.dump()); };
                // The catalogue and fewest.json count as one file each. A chapter of 10 levels
                // without colouring plans gives 20 level files and 1 chapter file, and so 23 in
                // all.
                compared += 2;
                try {
                    const nlohmann::json list = shared("chapters/catalogue.json").at("AssetReference_ChapterList");
                    // The length is tested first, which keeps the index after it in range. The
                    // shipped list holds all chapters and is indexed by chapter number, while the
                    // one built here has a single entry, at 0.
                    if (list.size() != plan.Chapters.size() ||
                        list.at(onlyChapter - 1) != plain(catalogue["AssetReference_ChapterList"].at(0))) {
                        std::cerr << "quorbel-levelbuild: " << (assets / "chapters/catalogue.json").string()
                                  << ": chapter " << onlyChapter << "'s entry differs from what the plan builds\n";
                        ++differ;
                    }
                    nlohmann::json shipped = nlohmann::json::object();
                    const nlohmann::json fewestNow = shared("chapters/fewest.json");
                    // Picks this chapter's levels out of the shipped table. A level that is in one
                    // table and not in the other also counts as a difference.
                    for (const auto& [level, jumps] : fewestNow.items())
                        if (level.rfind(name, 0) == 0) shipped[level] = jumps;
                    if (shipped != plain(fewest)) {
                        std::cerr << "quorbel-levelbuild: " << (assets / "chapters/fewest.json").string()
                                  << ": chapter " << onlyChapter << "'s levels differ from what the plan builds\n";
                        ++differ;
                    }
                } catch (const std::exception& e) {
                    std::cerr << "quorbel-levelbuild: " << e.what() << "\n";
                    ++differ;
                }
            }
            std::cout << compared - differ << " of " << compared << " files as the plan builds them\n";
            return differ == 0 ? 0 : 1;
        }
        if (!dryRun) {
            // A file that already holds its text is left alone, so nothing downstream (the
            // content tests link against the chapter files) sees a change that is none.
            for (const auto& [key, text] : outputs) {
                std::string now;
                try {
                    now = engine::Files::ReadAllText(assets / key);
                } catch (const engine::FileError&) {}
                // An unreadable or absent file leaves now empty, which differs from any generated
                // text, so the file gets written.
                if (now != text) Write(assets, key, text);
            }
            const fs::path file = fs::absolute(stampFile);
            // Saved after the assets. If a write fails, the old stamp stays, and it does not claim
            // files that were not finished.
            BoardAssetWriter::WriteFileAtomically(file, stamp.ToText(), stampFile.string());
        }
        std::cout << "built " << builtNames.size() << " level" << (builtNames.size() == 1 ? "" : "s");
        // Names at most 12 levels, the first after a colon and the others after commas; the line
        // below marks a longer list with dots.
        for (std::size_t i = 0; i < builtNames.size() && i < 12; ++i) std::cout << (i ? ", " : ": ") << builtNames[i];
        if (builtNames.size() > 12) std::cout << ", ...";
        std::cout << "; " << kept << " unchanged" << (dryRun ? " (dry run: nothing written)" : "") << "\n";
        std::cout << "fewest jumps changed: " << changed.size() << "\n";
        for (const std::string& line : changed) std::cout << "  " << line << "\n";
        return 0;
    } catch (const AssetError& e) {
        std::cerr << "quorbel-levelbuild: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "quorbel-levelbuild: " << e.what() << "\n";
        return 2;
    }
}
