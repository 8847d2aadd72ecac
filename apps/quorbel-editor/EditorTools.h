// The editor's actions beyond the board component: solving the edited board in the background
// and recording its solution, and playing it in the game in a second process.
// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

#include "apps/quorbel-editor/EditorSolve.h"

class LevelEditorSession;

class EditorTools {
public:
    explicit EditorTools(LevelEditorSession& session) : mSession(session) {}
    ~EditorTools();

    // Starts solving the board as it is being edited; the status line says what happens.
    void Solve();
    void CancelSolve() { mSolve.Cancel(); }
    bool Solving() const { return mSolve.Running(); }
    // Waits (blocking) until the running solve has its answer or the limit has passed; true when
    // it has. Poll then takes the answer.
    bool WaitForSolve(std::chrono::milliseconds limit) { return mSolve.WaitFor(limit); }
    // "solving: N positions searched" while running, else the last run's answer.
    std::string SolveLine() const;
    // Called every frame: takes a finished run's answer and records a solution found as the
    // board's recorded solution (unless the board changed meanwhile).
    void Poll();

    // Writes the edited board to a file of its own and starts the game on it, with a data folder
    // of the editor's own (PlayDataFolder), so playing never touches the player's save. Returns
    // the child's process id, or -1 with the reason in the status line.
    pid_t Play();
    // The data folder the played games keep their save in: a temporary folder of this editor,
    // removed with it unless a game still runs on it.
    std::filesystem::path PlayDataFolder() const;
    // The game program: QUORBEL_GAME if set, else beside this program or in the build tree.
    static std::filesystem::path GameProgram();
    void SetGameProgram(std::filesystem::path program) { mGame = std::move(program); }
    // Starts a program with these arguments, without a shell; -1 on failure.
    static pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& args);

private:
    LevelEditorSession& mSession;
    EditorSolve mSolve;
    std::string mLastAnswer;
    std::filesystem::path mGame;
    std::vector<pid_t> mChildren;
    std::filesystem::path mPlayFile;
};
