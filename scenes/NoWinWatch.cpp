// The background proof that a position is lost, and the cue it turns on.
// SPDX-License-Identifier: MIT
#include "scenes/NoWinWatch.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "board/GridGraph.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "media/LanguageSetting.h"
#include "solver/GridGraphConverter.h"
#include "solver/Solver.h"
#include "solver/SolverBoard.h"
#include "solver/SolverOptions.h"
#include "ui/GamePlayView.h"
#include "ui/UIManager.h"

namespace {
struct Job {
    std::uint64_t generation = 0;
    quorbel::solver::SolverBoard board;
    std::shared_ptr<std::atomic<bool>> cancel;
};
} // namespace

// Shared by the watch (main thread) and its thread. The job slot, the stop flag and the cancel
// flag of the proof under way are guarded by the mutex; `owner` is read and written on the main
// thread only (the answers are read there), so a watch that is gone is never reached.
struct NoWinWatch::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle; // no job waiting and none running
    std::optional<Job> pending;
    std::shared_ptr<std::atomic<bool>> running; // cancel flag of the proof under way
    bool stopping = false;
    NoWinWatch* owner = nullptr;
    std::thread thread;

    // Cancels the proof under way and any waiting job. Call with the mutex held.
    void CancelAll() {
        if (running) running->store(true);
        if (pending) pending->cancel->store(true);
        pending.reset();
    }

    static void Loop(std::shared_ptr<Worker> self, Prover prover) {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(self->mutex);
                self->wake.wait(lock, [&] { return self->stopping || self->pending.has_value(); });
                if (self->stopping) return;
                job = std::move(*self->pending);
                self->pending.reset();
                self->running = job.cancel;
            }
            Verdict verdict = Verdict::Unknown;
            try {
                verdict = prover(job.board, *job.cancel);
            } catch (const std::exception&) {
                verdict = Verdict::Unknown; // a fault of the proof is "don't know", never a cue
            }
            std::lock_guard lock(self->mutex);
            // Posted before the thread counts as idle, so a frame that waited for it finds the
            // answer queued. A cancelled proof says nothing.
            if (!job.cancel->load()) {
                engine::MainThreadQueue::Post([self, generation = job.generation, verdict] {
                    if (self->owner != nullptr) self->owner->OnVerdict(generation, verdict);
                });
            }
            self->running.reset();
            if (!self->pending) self->idle.notify_all();
        }
    }
};

NoWinWatch::NoWinWatch() = default;

NoWinWatch::~NoWinWatch() { StopWorker(); }

NoWinWatch& NoWinWatch::Attach(LevelRunManager& rRun, Prover prover) {
    auto* watch = rRun.gameObject().AddComponent<NoWinWatch>();
    watch->mRun = &rRun;
    watch->mProver = prover ? std::move(prover) : SolverProver(Budget{});
    return *watch;
}

NoWinWatch::Prover NoWinWatch::SolverProver(Budget budget) {
    return [budget](const quorbel::solver::SolverBoard& board, const std::atomic<bool>& cancel) {
        return Prove(board, cancel, budget);
    };
}

NoWinWatch::Verdict NoWinWatch::Prove(const quorbel::solver::SolverBoard& board, const std::atomic<bool>& cancel) {
    return Prove(board, cancel, Budget{});
}

NoWinWatch::Verdict NoWinWatch::Prove(const quorbel::solver::SolverBoard& board, const std::atomic<bool>& cancel,
                                      Budget budget) {
    using namespace quorbel::solver;
    SolverOptions options;
    options.MaxMemoryBytes = budget.MaxMemoryBytes;
    options.MaxPositions = budget.MaxPositions;
    options.FewestJumps = false;
    options.Cancel = &cancel;
    try {
        Solver solver(board, options);
        switch (solver.Solve().Outcome) {
        case SolveOutcome::Solvable: return Verdict::Winnable;
        case SolveOutcome::Unsolvable: return Verdict::Lost;
        case SolveOutcome::TooLarge:
        case SolveOutcome::Cancelled: return Verdict::Unknown;
        }
    } catch (const std::exception&) {
        // A board the solver cannot represent: nothing is known about it.
    }
    return Verdict::Unknown;
}

void NoWinWatch::Update() {
    Look();
    Apply();
}

void NoWinWatch::Look() {
    const LevelRunManager* run = mRun.Get();
    if (run == nullptr) return;
    const std::uint64_t generation = run->PositionGeneration();
    const bool enabled = Enabled ? Enabled() : LanguageSetting::Current().noWinCue;
    if (mSeen && generation == mGeneration && enabled == mEnabled) return;
    mSeen = true;
    mGeneration = generation;
    mEnabled = enabled;
    mAnswer.reset();
    if (mWorker) {
        std::lock_guard lock(mWorker->mutex);
        mWorker->CancelAll();
    }
    if (enabled) StartProof(*run);
}

void NoWinWatch::StartProof(const LevelRunManager& rRun) {
    const GridGraph* asset = rRun.GetGridGraph();
    if (asset == nullptr || rRun.GrideNodeList().empty()) return; // no board, or its cells are gone
    // With fewer than two pieces the level is won or cannot be played: nothing to say.
    int pieces = 0;
    for (const GridNode& node : rRun.GridNodes())
        if (node.Status == GridStatus::Busy) ++pieces;
    if (pieces < 2) return;

    // Only what the solver reads: the size and the cells as they are now, in board order.
    GridGraph now;
    now.Column = asset->Column;
    now.Row = asset->Row;
    now.gridNodes.reserve(rRun.GridNodes().size());
    for (const GridNode& node : rRun.GridNodes()) now.gridNodes.push_back(node.Copy());
    Job job{mGeneration, quorbel::solver::GridGraphConverter::ToSolverBoard(now), std::make_shared<std::atomic<bool>>(false)};

    if (!mWorker) {
        mWorker = std::make_shared<Worker>();
        mWorker->owner = this;
        mWorker->thread = std::thread(&Worker::Loop, mWorker, mProver);
    }
    {
        std::lock_guard lock(mWorker->mutex);
        mWorker->CancelAll();
        mWorker->pending = std::move(job);
    }
    mWorker->wake.notify_one();
    ++mProofsStarted;
    // Headless frames take no real time: like the engine's own background work, the answer is
    // awaited here, so it arrives at the next frame on every machine; the prover's budget, counted
    // in positions, bounds the wait and makes the answer the same everywhere. A window never waits.
    const engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine != nullptr && engine->SettlesBackgroundWork()) {
        std::unique_lock lock(mWorker->mutex);
        mWorker->idle.wait(lock, [this] { return !mWorker->pending && !mWorker->running; });
    }
}

void NoWinWatch::OnVerdict(std::uint64_t generation, Verdict verdict) {
    const LevelRunManager* run = mRun.Get();
    // An answer about a position the board no longer shows is dropped.
    if (run == nullptr || generation != mGeneration || generation != run->PositionGeneration()) return;
    mAnswer = verdict;
    Apply();
}

void NoWinWatch::Apply() {
    const LevelRunManager* run = mRun.Get();
    const bool show = run != nullptr && mEnabled && mAnswer == Verdict::Lost && !run->Busy && mGeneration == run->PositionGeneration();
    if (mCueApplied && show == mCueShown) return;
    mCueApplied = true;
    mCueShown = show;
    if (ShowCue) {
        ShowCue(show);
    } else if (UIManager* ui = UIManager::Instance()) {
        if (auto* page = dynamic_cast<GamePlayView*>(ui->PageView(UIPage::GamePlay))) page->ShowNoWinCue(show);
    }
}

void NoWinWatch::StopWorker() {
    if (!mWorker) return;
    {
        std::lock_guard lock(mWorker->mutex);
        mWorker->stopping = true;
        mWorker->CancelAll();
    }
    mWorker->wake.notify_one();
    if (mWorker->thread.joinable()) mWorker->thread.join();
    mWorker->owner = nullptr; // answers still queued find no watch
    mWorker.reset();
}

void NoWinWatch::OnDestroy() {
    StopWorker();
    // The next run's watch starts from a hidden cue; this one leaves none behind.
    mAnswer.reset();
    if (mCueShown) Apply();
}
