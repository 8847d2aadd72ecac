// Solve and play for the editor.
// SPDX-License-Identifier: MIT
#include "apps/quorbel-editor/EditorTools.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "board/BoardAssetWriter.h"
#include "board/LevelEditorSession.h"
#include "engine/AssetPaths.h"
#include "solver/GridGraphConverter.h"

// Carries out the editor's Solve and Play actions. Solve passes a copy of the edited board to
// mSolve; Poll later takes the outcome, turns it into a status message and records the jumps if
// the cells are still the same. Play writes the edited board to a temporary file and spawns the
// game on it, and the process ids gathered in mChildren are reaped by Poll and by the destructor.
extern char** environ;

using quorbel::solver::SolveOutcome;

namespace {
// The cells as the solver sees them: a recording is only valid for the very same cells.
bool SameCells(const GridGraph& a, const GridGraph& b) {
    // Nodes are compared index by index, so the same cells in another order count as a change.
    if (a.gridNodes.size() != b.gridNodes.size()) return false;
    for (std::size_t i = 0; i < a.gridNodes.size(); ++i) {
        const GridNode &x = a.gridNodes[i], &y = b.gridNodes[i];
        if (x.Position != y.Position || x.Status != y.Status || x.Health != y.Health) return false;
    }
    return true;
}
} // namespace

EditorTools::~EditorTools() {
    std::error_code ec;
    if (!mPlayFile.empty()) std::filesystem::remove(mPlayFile, ec);
    // Games still running are the author's: they are left to play on, and reaped by init, with
    // their data folder.
    for (auto it = mChildren.begin(); it != mChildren.end();) {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs; an ended child or an error
        // drops the id from the list.
        it = waitpid(*it, &status, WNOHANG) == 0 ? it + 1 : mChildren.erase(it);
    }
    if (mChildren.empty()) std::filesystem::remove_all(PlayDataFolder(), ec);
}

std::filesystem::path EditorTools::PlayDataFolder() const {
    // The process id in the name keeps two editors running at once from sharing a folder.
    return std::filesystem::temp_directory_path() / ("quorbel-editor-play-" + std::to_string(getpid()) + "-data");
}

void EditorTools::Solve() {
    try {
        mSolve.Start(mSession.EditedGraph());
        mLastAnswer.clear();
        mSession.SetMessage("solving...");
    } catch (const std::exception& e) {
        // A board refused by Start leaves its reason both in the status line and as the answer
        // SolveLine gives from then on.
        mLastAnswer = e.what();
        mSession.SetMessage(mLastAnswer);
    }
}

std::string EditorTools::SolveLine() const {
    if (mSolve.Running()) return "solving: " + std::to_string(mSolve.Progress()) + " positions searched";
    return mLastAnswer;
}

void EditorTools::Poll() {
    for (auto it = mChildren.begin(); it != mChildren.end();) {
        int status = 0;
        it = waitpid(*it, &status, WNOHANG) == 0 ? it + 1 : mChildren.erase(it);
    }
    auto outcome = mSolve.TakeResult();
    // TakeResult gives an outcome once, so the message below is set once per run and not on every
    // frame.
    if (!outcome) return;
    const auto& result = outcome->Result;
    if (!outcome->Error.empty()) {
        mLastAnswer = "solver failed: " + outcome->Error;
    } else if (result.Outcome == SolveOutcome::Unsolvable) {
        mLastAnswer = "unsolvable";
    } else if (result.Outcome == SolveOutcome::TooLarge) {
        mLastAnswer = "not decided: " + result.Message;
    } else if (result.Outcome == SolveOutcome::Cancelled) {
        mLastAnswer = "solve cancelled";
    } else {
        mLastAnswer = "solvable, " + std::to_string(result.Jumps.size()) + " jumps";
        if (!result.Optimal) mLastAnswer += " (fewest not proven)";
        // The jumps belong to the board as it was when the run started, so they are recorded only
        // if the board being edited now still has the same cells.
        if (!SameCells(outcome->Graph, mSession.EditedGraph())) {
            mLastAnswer += "; not recorded: the board changed while solving";
        } else {
            try {
                mSession.SetRecord(quorbel::solver::GridGraphConverter::ToRecordChess(outcome->Graph, result.Jumps));
                mLastAnswer += "; recorded (saved with the board)";
            } catch (const std::exception& e) {
                mLastAnswer += std::string("; not recorded: ") + e.what();
            }
        }
    }
    mSession.SetMessage(mLastAnswer);
}

std::filesystem::path EditorTools::GameProgram() {
    // An empty QUORBEL_GAME counts as unset; any other value is returned without checking that the
    // file exists.
    if (const char* env = std::getenv("QUORBEL_GAME"); env != nullptr && *env != '\0') return env;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "quorbel";
    const auto dir = self.parent_path();
    // For an editor at /b/apps/quorbel-editor/quorbel-editor this tries
    // /b/apps/quorbel-editor/quorbel and then /b/apps/quorbel/quorbel.
    for (const auto& candidate : {dir / "quorbel", dir.parent_path() / "quorbel" / "quorbel"})
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    return "quorbel";
}

pid_t EditorTools::Spawn(const std::filesystem::path& program, const std::vector<std::string>& args) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change from here until the spawn.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp looks a bare name up on PATH; a path is run as it is.
    const int error = posix_spawnp(&pid, words[0].c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, and pid is meaningful only when that is 0.
    return error == 0 ? pid : -1;
}

pid_t EditorTools::Play() {
    try {
        // The board as it is being edited, in a file of its own: unsaved edits play too, and the
        // author's file is not touched.
        if (mPlayFile.empty())
            mPlayFile =
                std::filesystem::temp_directory_path() / ("quorbel-editor-play-" + std::to_string(getpid()) + ".json");
        GridGraph graph = mSession.EditedGraph();
        // A solution recorded but not yet saved has no file the game could read: play without it.
        std::error_code ec;
        if (!graph.RecordChessPlanKey.empty() &&
            !std::filesystem::exists(engine::AssetPaths::Resolve(graph.RecordChessPlanKey), ec)) {
            // Key and plan are cleared in the local copy; the session keeps its unsaved solution.
            graph.RecordChessPlanKey.clear();
            graph.RecordChessPlan.reset();
        }
        BoardAssetWriter::WriteFileAtomically(mPlayFile, BoardAssetWriter::GridGraphToText(graph), mPlayFile.string());
    } catch (const std::exception& e) {
        mSession.SetMessage(std::string("cannot play: ") + e.what());
        return -1;
    }
    const auto game = mGame.empty() ? GameProgram() : mGame;
    const pid_t pid = Spawn(game, {"--board", mPlayFile.string(), "--data-dir", PlayDataFolder().string()});
    if (pid < 0) {
        mSession.SetMessage("cannot start the game " + game.string());
        return -1;
    }
    // Remembered so that Poll can reap the game once it ends; otherwise it would stay a zombie
    // while the editor runs.
    mChildren.push_back(pid);
    mSession.SetMessage("playing in the game (process " + std::to_string(pid) + ")");
    return pid;
}
