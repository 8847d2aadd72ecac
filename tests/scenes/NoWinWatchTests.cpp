// The "no win from here" watch on a level run: the cue after a proof that the position is lost,
// gone at once after an undo, a restart or another board; never for a winnable position or one
// too large to decide; stale answers dropped; the switch; the proof cancelled when the run goes;
// and the play scene's real watch on boards too hard for its budget.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "scenes/BoardOpener.h"
#include "scenes/NoWinWatch.h"
#include "solver/SolverBoard.h"
#include "tests/solver/HardBoards.h"
#include "tests/support/LevelRunFixture.h"

namespace {

using Verdict = NoWinWatch::Verdict;

// One row: (1, 0) over (2, 0) to (3, 0) keeps the win; (2, 0) over (1, 0) to (0, 0) loses it,
// leaving two pieces that can never meet.
const std::vector<std::string> kOneWrongJump = {". o o . o ."};

// Waits for another thread (not for frames): a bound on how long the test may hang, not a
// measure of anything.
bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 20000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}

class NoWinWatchTest : public LevelRunFixture {
protected:
    NoWinWatch& Watch(NoWinWatch::Prover prover = {}) {
        NoWinWatch& watch = NoWinWatch::Attach(*run, std::move(prover));
        watch.Enabled = [this] { return enabled; };
        watch.ShowCue = [this](bool bShow) { shows.push_back(bShow); };
        return watch;
    }
    void WrongJump() {
        Press(2, 0);
        PressAndSettle(0, 0);
        engine.Step();
    }
    int TimesShown() const {
        int n = 0;
        for (bool show : shows) n += show ? 1 : 0;
        return n;
    }

    bool enabled = true;
    std::vector<bool> shows;
};

TEST_F(NoWinWatchTest, ALostPositionShowsTheCueAndAnUndoARestartOrAnotherBoardTakeItAwayAtOnce) {
    Load(kOneWrongJump);
    NoWinWatch& watch = Watch();
    engine.RunFrames(2);
    EXPECT_EQ(watch.Answer(), Verdict::Winnable);
    EXPECT_FALSE(watch.CueShown());

    WrongJump();
    EXPECT_EQ(watch.Answer(), Verdict::Lost);
    ASSERT_TRUE(watch.CueShown());
    ASSERT_FALSE(shows.empty());
    EXPECT_TRUE(shows.back());

    const std::vector<std::function<void()>> leaves = {
        [this] { run->Undo(); },
        [this] { run->ReloadLevel(); },
        [this] { run->LoadGridGraph(BoardFromText(kOneWrongJump)); },
    };
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        if (i > 0) {
            WrongJump();
            ASSERT_TRUE(watch.CueShown()) << i;
        }
        leaves[i]();
        engine.Step(); // the very next frame, before any new answer
        EXPECT_FALSE(watch.CueShown()) << i;
        EXPECT_FALSE(shows.back()) << i;
        engine.Step();
        EXPECT_EQ(watch.Answer(), Verdict::Winnable) << i;
        EXPECT_FALSE(watch.CueShown()) << i;
    }
    EXPECT_EQ(TimesShown(), 3);
}

TEST_F(NoWinWatchTest, OnlyAPositionProvenLostShowsTheCue) {
    const struct {
        const char* name;
        std::vector<std::string> board;
        std::vector<NodePosition> presses; // select and land, in pairs
        std::optional<Verdict> answer;
        bool cue;
    } cases[] = {
        {"winnable from the start", kOneWrongJump, {}, Verdict::Winnable, false},
        {"winnable after the right jump", kOneWrongJump, {{1, 0}, {3, 0}}, Verdict::Winnable, false},
        {"won: nothing to prove", {"o o ."}, {{0, 0}, {2, 0}}, std::nullopt, false},
        {"lost from the start", {"o . . o"}, {}, Verdict::Lost, true},
        {"an obstacle between the last two", {"o x o"}, {}, Verdict::Lost, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.board);
        NoWinWatch& watch = Watch();
        engine.RunFrames(2);
        for (std::size_t i = 0; i + 1 < c.presses.size(); i += 2) {
            Press(c.presses[i].X, c.presses[i].Y);
            PressAndSettle(c.presses[i + 1].X, c.presses[i + 1].Y);
        }
        engine.RunFrames(2);
        EXPECT_EQ(watch.Answer(), c.answer);
        EXPECT_EQ(watch.CueShown(), c.cue);
        EXPECT_EQ(TimesShown(), c.cue ? 1 : 0);
        engine::Object::Destroy(&watch);
        engine.Step();
        shows.clear();
    }
}

TEST_F(NoWinWatchTest, APositionTooLargeToDecideShowsNoCue) {
    // Lost, with pieces of health 2 that keep the pagoda weightings out: only a search of about
    // a hundred positions proves it.
    const std::vector<std::string> lost = {"2 2 . .", ". o . o", "o . 2 .", ". . . ."};
    const struct {
        const char* name;
        NoWinWatch::Budget budget;
        Verdict answer;
    } cases[] = {
        {"within the budget", {}, Verdict::Lost},
        {"over the positions", {50, NoWinWatch::kMaxMemoryBytes}, Verdict::Unknown},
        {"over the memory", {NoWinWatch::kMaxPositions, 4096}, Verdict::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(lost);
        NoWinWatch& watch = Watch(NoWinWatch::SolverProver(c.budget));
        engine.RunFrames(2);
        EXPECT_EQ(watch.Answer(), c.answer);
        const bool cue = c.answer == Verdict::Lost;
        EXPECT_EQ(watch.CueShown(), cue);
        EXPECT_EQ(TimesShown(), cue ? 1 : 0);
        engine::Object::Destroy(&watch);
        engine.Step();
        shows.clear();
    }
}

TEST_F(NoWinWatchTest, AnAnswerAboutAnEarlierPositionIsDropped) {
    Load(kOneWrongJump);
    std::atomic<bool> block{false}, release{false};
    NoWinWatch& watch = Watch([&](const quorbel::solver::SolverBoard& board, const std::atomic<bool>& cancel) {
        if (block.exchange(false)) WaitFor([&] { return release.load(); });
        return NoWinWatch::Prove(board, cancel);
    });
    engine.RunFrames(2);
    ASSERT_EQ(watch.Answer(), Verdict::Winnable);

    // The proof of the lost position is held back until the board has gone back a jump; its
    // answer is then queued before the watch has seen the undo.
    engine.SetSettleBackgroundWork(false);
    block = true;
    Press(2, 0);
    PressAndSettle(0, 0);
    EXPECT_FALSE(watch.CueShown());
    run->Undo();
    release = true;
    ASSERT_TRUE(WaitFor([] { return engine::MainThreadQueue::PendingCount() > 0; }));
    engine.Step();
    EXPECT_FALSE(watch.CueShown());
    EXPECT_EQ(watch.Answer(), std::nullopt);
    // The undone position's own proof answers in its time.
    ASSERT_TRUE(WaitFor([&] {
        engine.Step();
        return watch.Answer().has_value();
    }));
    EXPECT_EQ(watch.Answer(), Verdict::Winnable);
    EXPECT_EQ(TimesShown(), 0);
}

TEST_F(NoWinWatchTest, TheSwitchOffProvesNothingAndShowsNothingAndOnAgainShowsTheCue) {
    enabled = false;
    Load(kOneWrongJump);
    NoWinWatch& watch = Watch();
    WrongJump();
    engine.RunFrames(2);
    EXPECT_EQ(watch.ProofsStarted(), 0u);
    EXPECT_FALSE(watch.CueShown());

    enabled = true;
    engine.RunFrames(2);
    EXPECT_EQ(watch.ProofsStarted(), 1u);
    EXPECT_TRUE(watch.CueShown());
    enabled = false;
    engine.Step();
    EXPECT_FALSE(watch.CueShown());
    EXPECT_FALSE(shows.back());
    EXPECT_EQ(TimesShown(), 1);
}

TEST_F(NoWinWatchTest, TheProofUnderWayIsCancelledWhenTheRunGoes) {
    engine.SetSettleBackgroundWork(false);
    std::atomic<bool> started{false}, sawCancel{false}, finished{false};
    Load({"o . . o"});
    NoWinWatch& watch = Watch([&](const quorbel::solver::SolverBoard&, const std::atomic<bool>& cancel) {
        started = true;
        sawCancel = WaitFor([&] { return cancel.load(); });
        finished = true;
        return Verdict::Lost; // as if the cancel came too late: the watch must still say nothing
    });
    engine.Step();
    ASSERT_TRUE(WaitFor([&] { return started.load(); }));
    EXPECT_FALSE(watch.CueShown());

    engine::Object::Destroy(&run->gameObject());
    engine.Step(); // the run and its watch go at the end of this frame
    EXPECT_TRUE(sawCancel);
    EXPECT_TRUE(finished) << "the watch waits for its thread before it goes";
    engine.RunFrames(3);
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(TimesShown(), 0);
    run = nullptr;
}

std::vector<std::string> Rows(const std::string& picture) {
    std::vector<std::string> rows;
    std::istringstream lines(picture);
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    return rows;
}

// The play scene as the game opens a board, its watch on the real solver within the default
// budget: on boards the solver once searched for minutes (a headless frame waited for it), the
// answer is "don't know" at the next frame, no cue, and the frames go on.
TEST(NoWinWatchGameTest, AHardBoardIsDontKnowWithinTheBudgetAndTheFramesGoOn) {
    for (const std::string& picture :
         {quorbel::solver::testing::PairedRow(40), std::string(quorbel::solver::testing::kMidGameSevenBySeven)}) {
        SCOPED_TRACE(picture);
        engine::Engine engine;
        LevelRunManager& run = BoardOpener::Open(engine, BoardFromText(Rows(picture)));
        NoWinWatch* watch = run.gameObject().GetComponent<NoWinWatch>();
        ASSERT_NE(watch, nullptr);
        const std::uint64_t start = engine.FrameCount();
        engine.RunFrames(60);
        EXPECT_EQ(engine.FrameCount(), start + 60);
        EXPECT_EQ(watch->ProofsStarted(), 1u);
        EXPECT_EQ(watch->Answer(), Verdict::Unknown);
        EXPECT_FALSE(watch->CueShown());
        engine::Object::Destroy(&run.gameObject());
        engine.Step();
    }
}

} // namespace
