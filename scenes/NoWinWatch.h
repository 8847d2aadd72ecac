// Watches the player's level run and shows the gameplay page's "no win from here" cue once the
// solver has proven, on a thread of its own, that the position can no longer be won.
// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"

class LevelRunManager;

namespace quorbel::solver {
class SolverBoard;
}

// Sits on the run's own object, so it goes when the run goes. Each frame it compares the run's
// position generation with the one it last saw; on a change (a jump, an undo, a restart, another
// level) the cue goes at once, the proof under way is cancelled and the new position is handed
// to the background thread. The main thread only copies the cells and reads answers: the search
// never runs inside a frame. An answer reaches the main thread through the main-thread queue and
// counts only if it is about the position the run still shows. "Too large" (over the budget),
// cancelled or a board the solver cannot take mean "don't know": no cue. Headless frames with
// settled background work wait for the answer (Engine::SettlesBackgroundWork), so tests see it at
// the next frame; the budget bounds that wait. The solver looks at the cancel flag every few
// thousand positions, so the watch's end (the run going, the game quitting) waits no longer.
class NoWinWatch : public engine::Component {
public:
    enum class Verdict { Winnable, Lost, Unknown };
    // Decides one position on the watch's thread; must return soon after `cancel` turns true.
    using Prover = std::function<Verdict(const quorbel::solver::SolverBoard& board, const std::atomic<bool>& cancel)>;

    // The memory one proof may hold.
    static constexpr std::size_t kMaxMemoryBytes = std::size_t{64} << 20;
    // The positions one proof may search: about 0.9 s of the slowest stage (the beam) on a 1 x 40
    // row or a 7 x 7 board with pieces of health 1 to 3, a loaded development machine.
    static constexpr std::uint64_t kMaxPositions = 500'000;
    // What one proof may spend; a position that needs more is "don't know". Counted in positions,
    // not time, so every machine gives the same answer, and a headless frame that waits for it
    // waits a bounded time.
    struct Budget {
        std::uint64_t MaxPositions = kMaxPositions;
        std::size_t MaxMemoryBytes = kMaxMemoryBytes;
    };

    // Adds the watch to the run's object. Without a prover the real solver decides.
    static NoWinWatch& Attach(LevelRunManager& rRun, Prover prover = {});
    // The real solver's answer: any win (not the fewest jumps), within `budget` (else the default).
    static Verdict Prove(const quorbel::solver::SolverBoard& board, const std::atomic<bool>& cancel);
    static Verdict Prove(const quorbel::solver::SolverBoard& board, const std::atomic<bool>& cancel, Budget budget);
    // The real solver as a prover, within `budget`.
    static Prover SolverProver(Budget budget);

    // Whether the cue is on: read each frame. Default: the settings file's switch.
    std::function<bool()> Enabled;
    // Shows or hides the cue. Default: the UI manager's gameplay page, if there is one.
    std::function<void(bool bShow)> ShowCue;

    // The switch is on, the position now on the board is proven lost and no jump is playing.
    bool CueShown() const { return mCueShown; }
    // The answer about the position now on the board; empty until it arrives (or with the
    // switch off, or fewer than two pieces).
    std::optional<Verdict> Answer() const { return mAnswer; }
    // Proofs handed to the thread so far (one per position seen while the switch was on).
    std::uint64_t ProofsStarted() const { return mProofsStarted; }

    NoWinWatch();
    ~NoWinWatch() override;

protected:
    void Update() override;
    // Cancels the proof under way and waits for the thread, which only ever touches its own state.
    void OnDestroy() override;

private:
    struct Worker;

    void Look();
    void StartProof(const LevelRunManager& rRun);
    void OnVerdict(std::uint64_t generation, Verdict verdict);
    void Apply();
    void StopWorker();

    engine::Ref<LevelRunManager> mRun;
    Prover mProver;
    std::shared_ptr<Worker> mWorker;
    bool mSeen = false;              // mGeneration and mEnabled hold what was last seen
    std::uint64_t mGeneration = 0;
    bool mEnabled = true;
    std::optional<Verdict> mAnswer;  // about the position of mGeneration
    bool mCueShown = false;
    bool mCueApplied = false;        // ShowCue was called at least once
    std::uint64_t mProofsStarted = 0;
};
