// The editor's background solver run.
// SPDX-License-Identifier: MIT
#include "apps/quorbel-editor/EditorSolve.h"

#include <exception>
#include <stdexcept>

#include "solver/GridGraphConverter.h"
#include "solver/Solver.h"
#include "solver/SolverBoardError.h"

using quorbel::solver::GridGraphConverter;
using quorbel::solver::Solver;
using quorbel::solver::SolverBoard;
using quorbel::solver::SolverOptions;

// Runs one solver search at a time on a worker thread and hands its answer back once. Start stops
// and joins the previous run before it resets the shared flags, since the worker holds pointers to
// mCancel and mProgress. The worker stores mOutcome under mMutex and then sets mDone; TakeResult
// checks mDone, joins the thread and moves the outcome out. Destruction cancels and joins too,
// because the worker uses this object's members.
EditorSolve::~EditorSolve() {
    Cancel();
    Join();
}

void EditorSolve::Join() {
    if (mThread.joinable()) mThread.join();
}

void EditorSolve::Cancel() { mCancel.store(true); }

void EditorSolve::Start(GridGraph graph) {
    Cancel();
    Join();
    SolverBoard board;
    try {
        // Converted on the caller's thread, so a board the solver cannot represent throws from
        // Start and no worker begins.
        board = GridGraphConverter::ToSolverBoard(graph);
    } catch (const quorbel::solver::SolverBoardError& e) {
        throw std::invalid_argument(std::string("cannot solve: ") + e.what());
    }
    mCancel.store(false);
    mDone.store(false);
    mProgress.store(0);
    {
        std::lock_guard lock(mMutex);
        mOutcome.reset();
    }
    mThread = std::thread([this, board = std::move(board), graph = std::move(graph)]() mutable {
        Outcome outcome{std::move(graph), {}, {}};
        try {
            SolverOptions options;
            options.Cancel = &mCancel;
            options.Progress = &mProgress;
            outcome.Result = Solver(board, options).Solve();
        } catch (const std::exception& e) {
            outcome.Error = e.what();
        }
        {
            std::lock_guard lock(mMutex);
            mOutcome = std::move(outcome);
            // Set while mMutex is held, so a WaitFor between testing its predicate and going to
            // sleep cannot miss the notification.
            mDone.store(true);
        }
        mFinished.notify_all();
    });
}

bool EditorSolve::WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mMutex);
    // Idle, or finished and its answer not yet taken, counts as done.
    return mFinished.wait_for(lock, limit, [this] { return !mThread.joinable() || mDone.load(); });
}

std::optional<EditorSolve::Outcome> EditorSolve::TakeResult() {
    if (!mDone.load()) return std::nullopt;
    Join();
    std::lock_guard lock(mMutex);
    std::optional<Outcome> out = std::move(mOutcome);
    mOutcome.reset();
    mDone.store(false);
    return out;
}
