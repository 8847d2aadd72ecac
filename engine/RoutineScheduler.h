// Advances started routines at the frame loop's routine and end-of-frame phases.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineToken.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The scheduler of the running engine (routines read its frame and time as they suspend).
    static RoutineScheduler& Current();

    // Runs the routine at once up to its first wait, then advances it each frame. The host
    // may be null (the routine then runs until it ends or is stopped).
    RoutineToken Start(Routine routine, Component* host);
    // A stopped routine never runs its next step; its frame is freed at once, or, when it
    // is stopping itself, as soon as it has suspended.
    void Stop(RoutineToken token);
    void StopAllFor(const Component* host);
    bool IsRunning(RoutineToken token) const;
    std::size_t Count() const;

    void StepFrame();      // routine phase: next-frame, seconds and condition waits
    void StepEndOfFrame(); // end-of-frame waits
    void DestroyAll();

    // How many times routines were resumed so far: the frame loop compares it across a frame
    // to tell whether a routine may have moved something.
    std::uint64_t ResumeCount() const { return mResumes; }
    // Seconds of game time until the earliest routine waiting on seconds is due, 0 when one
    // waits on a frame or the end of a frame, infinity when none waits on time.
    double SecondsUntilNextWake() const;
    // Whether a routine waits on a condition that only polling can see come true.
    bool HasPolledWaits() const;

    // The frame's clock, set by the engine before each phase.
    void SetClock(std::uint64_t frame, double time) {
        mFrame = frame;
        mTime = time;
    }
    std::uint64_t Frame() const { return mFrame; }
    std::uint64_t Phase() const { return mPhase; }
    double Time() const { return mTime; }

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle root;
        const Component* host = nullptr;
        std::shared_ptr<bool> hostAlive;
        bool running = false;
        bool stopped = false;
        bool finished = false;
    };

    enum class PhaseKind { Frame, End };
    void StepPhase(PhaseKind kind);
    bool IsReady(const Routine::promise_type& p, PhaseKind kind) const;
    void Resume(Entry& e, Routine::Handle h);
    void Finish(Entry& e);
    void Compact();
    Entry* FindEntry(std::uint64_t id) const;

    std::vector<std::unique_ptr<Entry>> mEntries;
    std::uint64_t mNextId = 1;
    std::uint64_t mFrame = 0;
    std::uint64_t mPhase = 0;
    double mTime = 0.0;
    int mIterating = 0;
    std::uint64_t mResumes = 0;
};

} // namespace engine
