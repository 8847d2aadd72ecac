// quorbel-levelbuild: rebuilds the shipped boards, their solutions and colouring plans, the
// chapters and the catalogue from the level plan, and checks the story keys in every locale.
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
#include "tools/levels/LevelPlan.h"
#include "solver/GridGraphConverter.h"
#include "solver/LevelGenerator.h"

namespace {

namespace fs = std::filesystem;
using quorbel::levels::LevelPlan;
using quorbel::solver::CellKind;
using quorbel::solver::GridGraphConverter;
using quorbel::solver::LevelCandidate;
using quorbel::solver::LevelGenerator;
using quorbel::solver::LevelRequest;
using quorbel::solver::SolverBoard;
using quorbel::solver::SolverJump;

const char* const kUsage =
    "usage: quorbel-levelbuild PLAN [--assets DIR] [--dry-run]\n"
    "\n"
    "Builds every level of the plan (hand-drawn boards as drawn, generated ones as the\n"
    "generator ranks them), solves each for its fewest jumps and writes under the assets\n"
    "folder: boards/cN/levelMM.json with .record.json (and .plan.json where asked),\n"
    "chapters/chapterN.json, chapters/catalogue.json and chapters/fewest.json (each level's\n"
    "proven fewest jumps). Then checks that both locales'\n"
    "LevelWords tables hold every key the set uses, and prints the difficulty curve.\n"
    "Exit status: 0 when all is well, 1 when a key is missing, 2 on a bad plan.\n"
    "\n"
    "options:\n"
    "  --assets DIR   the assets folder (default: assets)\n"
    "  --dry-run      build and report, but write nothing\n"
    "\n"
    "After the table it lists the levels whose recorded solution changed length against the\n"
    "fewest jumps in the assets' chapters/fewest.json before the run (\"2-5: 31 -> 30 jumps\").\n";

const char* const kLocales[] = {"en", "zh-Hans"};

struct Built {
    int ChapterNumber = 0;
    int LevelNumber = 0;
    LevelCandidate Candidate;
    GridGraph Graph;
    std::shared_ptr<RecordChess> Record;
    std::shared_ptr<DrawingBoard> Plan;
};

std::string TwoDigits(int n) {
    std::string text = std::to_string(n);
    if (text.size() < 2) text.insert(text.begin(), '0');
    return text;
}

// The request a board would have come from, so a hand-drawn board is rated like a generated one.
LevelRequest RequestOf(const SolverBoard& board) {
    LevelRequest request;
    request.Columns = board.Columns;
    request.Rows = board.Rows;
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

LevelCandidate Make(const LevelPlan::Level& level, const std::string& where) {
    if (level.Drawn) {
        const SolverBoard board = GridGraphConverter::ToSolverBoard(*level.Drawn);
        auto rated = LevelGenerator(RequestOf(board)).Rate(board, 0);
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
    if (static_cast<int>(ranked.size()) < level.Rank) {
        throw std::invalid_argument(where + ": only " + std::to_string(ranked.size()) + " candidates, rank " +
                                    std::to_string(level.Rank) + " asked");
    }
    return ranked[level.Rank - 1];
}

// Colours the pieces in groups by when they leave in the recorded win: the first third to go
// Plan1, the next Plan2, the last Plan3, and the piece that stays Plan4. A player who asks for
// the hint sees which pieces to clear first without being shown every jump.
std::shared_ptr<DrawingBoard> ColouringPlan(const GridGraph& graph, const std::vector<SolverJump>& jumps) {
    const int count = static_cast<int>(graph.gridNodes.size());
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
        owner[jump.To] = owner[jump.From];
        health[jump.To] = health[jump.From];
        owner[jump.From] = -1;
        if (owner[jump.Over] >= 0 && --health[jump.Over] == 0) {
            leftInOrder.push_back(owner[jump.Over]);
            owner[jump.Over] = -1;
        }
    }
    std::map<int, DyePlan> group;
    const int removed = static_cast<int>(leftInOrder.size());
    for (int k = 0; k < removed; ++k) {
        group[leftInOrder[k]] = static_cast<DyePlan>(1 + std::min(2, k * 3 / std::max(1, removed)));
    }
    for (int i = 0; i < count; ++i) {
        if (owner[i] >= 0) group[owner[i]] = DyePlan::Plan4;
    }
    auto plan = std::make_shared<DrawingBoard>();
    for (int i = 0; i < count; ++i) {
        NodeDye dye;
        dye.Position = graph.gridNodes[i].Position;
        const auto it = group.find(i);
        dye.DyePlanType = it == group.end() ? DyePlan::Default : it->second;
        plan->DyeList.push_back(dye);
    }
    return plan;
}

Built Build(const LevelPlan::Level& level, int chapterNumber, int levelNumber, const std::string& planFile) {
    const std::string where = planFile + ":" + std::to_string(level.Line);
    Built built;
    built.ChapterNumber = chapterNumber;
    built.LevelNumber = levelNumber;
    built.Candidate = Make(level, where);
    GridGraph& graph = built.Graph;
    graph = GridGraphConverter::ToGridGraph(built.Candidate.Board);
    graph.ID = chapterNumber * 100 + levelNumber;
    // Every board keeps the same cell size and spacing, so cells look alike across the set.
    graph.Scale = 1.5f;
    graph.UnitLength = 1.5f;
    graph.Gap = 0.5f;
    for (GridNode& node : graph.gridNodes) node.Scale = graph.Scale;

    const std::string base = "boards/c" + std::to_string(chapterNumber) + "/level" + TwoDigits(levelNumber);
    std::string words = "c";
    words += std::to_string(chapterNumber);
    words += "_l";
    words += TwoDigits(levelNumber);
    words += '_';
    graph.IsEnableStartWord = level.StartWord;
    graph.StartWord = level.StartWord ? words + "start" : "";
    for (int k = 1; k <= level.RandomWords; ++k) graph.RandomWords.push_back(words + "word" + std::to_string(k));
    graph.WinWord = words + "win";

    built.Record = std::make_shared<RecordChess>(GridGraphConverter::ToRecordChess(graph, built.Candidate.Solution));
    built.Record->AssetKey = base + ".record.json";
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

void Write(const fs::path& assets, const std::string& key, const std::string& text) {
    const fs::path file = assets / key;
    fs::create_directories(file.parent_path());
    BoardAssetWriter::WriteFileAtomically(file, text, key);
}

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

std::set<std::string> TableKeys(const fs::path& assets, const std::string& locale) {
    const fs::path file = assets / "localization" / locale / "LevelWords.json";
    nlohmann::json table;
    try {
        table = engine::StrictJson::Parse(engine::Files::ReadAllText(file));
    } catch (const engine::FileError& e) {
        throw std::invalid_argument(e.what());
    } catch (const engine::StrictJson::Error& e) {
        throw std::invalid_argument(file.string() + ": " + e.what());
    }
    std::set<std::string> keys;
    for (auto it = table.begin(); it != table.end(); ++it) keys.insert(it.key());
    return keys;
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
        if (!it.value().is_number_integer())
            throw std::invalid_argument(file.string() + ": " + it.key() + ": not a number of jumps");
        fewest[it.key()] = it.value().get<int>();
    }
    return fewest;
}

}  // namespace

int main(int argc, char** argv) {
    std::string planFile;
    fs::path assets = "assets";
    bool dryRun = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--dry-run") {
            dryRun = true;
        } else if (planFile.empty() && arg.rfind("--", 0) != 0) {
            planFile = arg;
        } else {
            std::cerr << "quorbel-levelbuild: unexpected argument " << arg << "\n" << kUsage;
            return 2;
        }
    }
    if (planFile.empty()) {
        std::cerr << kUsage;
        return 2;
    }

    try {
        const LevelPlan plan = LevelPlan::Read(planFile);
        std::vector<std::string> usedKeys;
        std::set<std::string> pictures;
        nlohmann::ordered_json catalogue;
        catalogue["AssetReference_ChapterList"] = nlohmann::ordered_json::array();
        // The game compares a win with these and never searches for them itself; a level whose
        // fewest could not be proven is left out (the game then shows only the player's best).
        nlohmann::ordered_json fewest = nlohmann::ordered_json::object();
        const std::map<std::string, int> before = RecordedFewest(assets);
        std::vector<std::string> changed;
        std::cout << "| chapter | level | size | pieces | health | obstacles | hidden | jumps | dead first jumps | search | difficulty |\n"
                  << "|---|---|---|---|---|---|---|---|---|---|---|\n";
        for (std::size_t c = 0; c < plan.Chapters.size(); ++c) {
            const int chapterNumber = static_cast<int>(c) + 1;
            const auto& chapterPlan = plan.Chapters[c];
            nlohmann::ordered_json chapter;
            chapter["ChapterName"] = chapterPlan.Name;
            chapter["BGM"] = "audio/music/chapter" + std::to_string(chapterNumber) + ".ogg";
            chapter["GridGraphList"] = nlohmann::ordered_json::array();
            for (std::size_t l = 0; l < chapterPlan.Levels.size(); ++l) {
                const Built built = Build(chapterPlan.Levels[l], chapterNumber, static_cast<int>(l) + 1, planFile);
                const SolverBoard& board = built.Candidate.Board;
                if (!pictures.insert(GridGraphConverter::ToPicture(board)).second) {
                    throw std::invalid_argument(planFile + ":" + std::to_string(chapterPlan.Levels[l].Line) +
                                                ": the same board as an earlier level");
                }
                const GridGraph& graph = built.Graph;
                if (!dryRun) {
                    Write(assets, built.Record->AssetKey, BoardAssetWriter::RecordChessToText(*built.Record));
                    if (built.Plan) Write(assets, built.Plan->AssetKey, BoardAssetWriter::DrawingBoardToText(*built.Plan));
                    Write(assets, graph.AssetKey, BoardAssetWriter::GridGraphToText(graph));
                }
                chapter["GridGraphList"].push_back(graph.AssetKey);
                const std::string name = std::to_string(chapterNumber) + "-" + std::to_string(l + 1);
                if (built.Candidate.Optimal) fewest[name] = built.Candidate.Solution.size();
                const auto old = before.find(name);
                const int jumps = static_cast<int>(built.Candidate.Solution.size());
                if (old != before.end() && old->second != jumps) {
                    changed.push_back(name + ": " + std::to_string(old->second) + " -> " + std::to_string(jumps) +
                                      " jumps" + (built.Candidate.Optimal ? "" : " (not proven fewest)"));
                }
                if (graph.IsEnableStartWord) usedKeys.push_back(graph.StartWord);
                for (const auto& key : graph.RandomWords) usedKeys.push_back(key);
                usedKeys.push_back(graph.WinWord);
                char difficulty[16];
                std::snprintf(difficulty, sizeof difficulty, "%.2f", built.Candidate.Difficulty);
                std::cout << "| " << chapterNumber << " | " << l + 1 << " | " << board.Columns << "x" << board.Rows << " | "
                          << board.CountPieces() << " | " << HealthMix(board) << " | "
                          << CountKind(board, CellKind::Obstacle) << " | " << CountKind(board, CellKind::Hide) << " | "
                          << built.Candidate.Solution.size() << (built.Candidate.Optimal ? "" : "?") << " | "
                          << built.Candidate.DeadFirstMoves << "/" << built.Candidate.FirstMoves << " | "
                          << built.Candidate.SearchNodes << " | " << difficulty << " |\n";
            }
            const std::string chapterKey = "chapters/chapter" + std::to_string(chapterNumber) + ".json";
            if (!dryRun) Write(assets, chapterKey, chapter.dump(2) + "\n");
            nlohmann::ordered_json entry;
            entry["AssetReferenceChapter"] = chapterKey;
            entry["ChapterNameKey"] = "chapter" + std::to_string(chapterNumber) + "_name";
            entry["LevelCount"] = chapterPlan.Levels.size();
            entry["ChapterIcon"] = "sprites/chapters/chapter" + std::to_string(chapterNumber) + ".svg";
            usedKeys.push_back(entry["ChapterNameKey"]);
            catalogue["AssetReference_ChapterList"].push_back(entry);
        }
        if (!dryRun) Write(assets, "chapters/catalogue.json", catalogue.dump(2) + "\n");
        if (!dryRun) Write(assets, "chapters/fewest.json", fewest.dump(2) + "\n");
        std::cout << "\nrecorded solutions changed: " << changed.size() << "\n";
        for (const std::string& line : changed) std::cout << "  " << line << "\n";

        int missing = 0;
        for (const char* locale : kLocales) {
            const std::set<std::string> keys = TableKeys(assets, locale);
            for (const auto& key : usedKeys) {
                if (!keys.count(key)) {
                    std::cerr << "quorbel-levelbuild: " << locale << "/LevelWords.json has no \"" << key << "\"\n";
                    ++missing;
                }
            }
        }
        return missing == 0 ? 0 : 1;
    } catch (const AssetError& e) {
        std::cerr << "quorbel-levelbuild: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "quorbel-levelbuild: " << e.what() << "\n";
        return 2;
    }
}
