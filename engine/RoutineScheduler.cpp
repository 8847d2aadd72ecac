// Routine stepping: readiness of waits, nested routines, stopping and error reporting.
// SPDX-License-Identifier: MIT
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/Component.h"
#include "engine/ErrorText.h"
#include "engine/PlatformLog.h"

namespace engine {
namespace {
// Keeps started routines in a list and advances them in two phases per frame. Each phase takes the
// innermost nested routine of an entry, tests its wait and resumes it when ready; when it ends,
// control climbs to its caller within the same resume. Waits stamp themselves from the current
// scheduler, so one must exist before a routine suspends. Finishing an entry frees its coroutine
// frames but leaves the entry in the list, and erasing waits until no phase is walking it.
RoutineScheduler* gCurrent = nullptr;

// Callers in the chain are parked on WaitKind::Child, so the last one holds the wait that decides
// when the entry moves.
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

// Promises link only downwards, so the caller is found from the root: with A awaiting B awaiting
// C, ParentOf(A, C) is B. A handle outside the chain gives an empty one.
Routine::Handle ParentOf(Routine::Handle root, Routine::Handle child) {
    for (Routine::Handle h = root; h; h = h.promise().child)
        if (h.promise().child == child) return h;
    return {};
}

void ReportError(std::exception_ptr e) { PlatformLog::Error("routine failed: " + ErrorText(e)); }
} // namespace

void Routine::promise_type::Suspend::await_suspend(std::coroutine_handle<>) const {
    RoutineScheduler& s = RoutineScheduler::Current();
    p.wait = kind;
    p.stampFrame = s.Frame();
    p.stampPhase = s.Phase();
}

// The deadline is fixed when the wait begins: 0.5 s awaited at time 10.0 is due in the first frame
// phase with mTime at 10.5 or later.
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSeconds w) {
    until = RoutineScheduler::Current().Time() + w.seconds;
    return {*this, WaitKind::Seconds};
}

bool Routine::promise_type::ChildAwait::await_suspend(std::coroutine_handle<>) {
    // From here the caller's promise owns the nested frame, which is freed by await_resume or by
    // the promise's destructor.
    p.child = childHandle;
    p.wait = WaitKind::Child;
    childHandle.resume(); // a nested routine starts at once, like a top-level one
    // False means the nested routine ended without waiting, so the caller goes straight on to
    // await_resume and never suspends.
    return !childHandle.done();
}

void Routine::promise_type::ChildAwait::await_resume() {
    // The error is copied first because it lives in the frame destroyed next. The link is cleared
    // before the rethrow, or the promise's destructor would destroy that frame again.
    std::exception_ptr err = p.child.promise().error;
    p.child.destroy();
    p.child = {};
    p.wait = WaitKind::None;
    if (err) std::rethrow_exception(err); // a nested routine's error reaches its caller
}

RoutineScheduler::RoutineScheduler() { gCurrent = this; }

RoutineScheduler::~RoutineScheduler() {
    DestroyAll();
    // A scheduler constructed later may have taken over as current, and it must stay so.
    if (gCurrent == this) gCurrent = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
    if (!gCurrent) throw std::logic_error("no routine scheduler is running");
    return *gCurrent;
}

RoutineToken RoutineScheduler::Start(Routine routine, Component* host) {
    if (!routine.IsValid()) throw std::invalid_argument("cannot start an empty routine");
    auto e = std::make_unique<Entry>();
    e->id = mNextId++;
    e->root = routine.Release();
    e->host = host;
    // The shared flag can be read after the host is gone; the stored host pointer is only
    // compared, not followed.
    if (host) e->hostAlive = host->LifeFlag();
    Entry& ref = *e;
    // The entry is listed before its first step, so the routine can be found by id while it runs.
    // It lives on the heap, so ref survives the list growing when that step starts other routines.
    mEntries.push_back(std::move(e));
    Resume(ref, ref.root);
    return RoutineToken{ref.id};
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) const {
    for (auto& e : mEntries)
        if (e->id == id) return e.get();
    return nullptr;
}

void RoutineScheduler::Stop(RoutineToken token) {
    Entry* e = FindEntry(token.id);
    if (!e || e->finished) return;
    e->stopped = true;
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
    // only marked.
    if (!e->running) Finish(*e);
    // A routine stopping itself is finished by Resume once it has suspended.
}

void RoutineScheduler::StopAllFor(const Component* host) {
    if (!host) return;
    for (auto& e : mEntries)
        if (e->host == host && !e->finished) Stop(RoutineToken{e->id});
}

bool RoutineScheduler::IsRunning(RoutineToken token) const {
    Entry* e = FindEntry(token.id);
    return e && !e->finished && !e->stopped;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(mEntries.begin(), mEntries.end(),
                                                  [](auto& e) { return !e->finished && !e->stopped; }));
}

bool RoutineScheduler::IsReady(const Routine::promise_type& p, PhaseKind kind) const {
    using W = Routine::WaitKind;
    // Phase numbers keep a routine that awaits EndOfFrame during the end phase from resuming in
    // that same phase: stamped 8 in phase 8, it waits for a later one. Stamped 7 in the frame
    // phase, it resumes in 8.
    if (kind == PhaseKind::End) return p.wait == W::EndOfFrame && p.stampPhase < mPhase;
    if (mFrame <= p.stampFrame) return false; // never twice in the frame it suspended in
    switch (p.wait) {
    case W::NextFrame: return true;
    case W::Seconds: return mTime >= p.until;
    case W::Condition:
    case W::Task: return p.ready();
    default: return false;
    }
}

void RoutineScheduler::Resume(Entry& e, Routine::Handle h) {
    ++mResumes;
    e.running = true;
    for (;;) {
        h.resume();
        // The stop check comes first, so a nested routine that stopped its own entry and then
        // ended does not hand control to its caller.
        if (e.stopped || !h.done()) break;
        if (h == e.root) break;
        h = ParentOf(e.root, h); // the nested routine ended: its caller goes on at once
    }
    e.running = false;
    if (e.stopped || e.root.done()) {
        if (!e.stopped && e.root.promise().error) ReportError(e.root.promise().error);
        Finish(e);
    }
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.finished) return;
    // Set before the frame is destroyed, so a Stop call from a destructor inside it returns early.
    e.finished = true;
    if (e.root) {
        e.root.destroy(); // frees nested routines too
        e.root = {};
    }
}

void RoutineScheduler::StepPhase(PhaseKind kind) {
    // Advanced before anything resumes, so waits made earlier carry a smaller stamp and waits made
    // in this phase an equal one.
    ++mPhase;
    ++mIterating;
    const std::size_t count = mEntries.size(); // routines started during the phase wait
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *mEntries[i];
        if (e.finished || e.stopped) continue;
        if (e.hostAlive && !*e.hostAlive) {
            Finish(e);
            continue;
        }
        Routine::Handle leaf = Leaf(e.root);
        // This covers the predicates called by IsReady; exceptions thrown in a routine body are
        // caught by its promise and handled in Resume.
        try {
            if (IsReady(leaf.promise(), kind)) Resume(e, leaf);
        } catch (const std::exception& ex) {
            // A failing wait predicate ends that routine only.
            PlatformLog::Error(std::string("routine wait failed: ") + ex.what());
            Finish(e);
        }
    }
    --mIterating;
    Compact();
}

void RoutineScheduler::StepFrame() { StepPhase(PhaseKind::Frame); }
void RoutineScheduler::StepEndOfFrame() { StepPhase(PhaseKind::End); }

void RoutineScheduler::Compact() {
    if (mIterating > 0) return;
    std::erase_if(mEntries, [](const std::unique_ptr<Entry>& e) { return e->finished; });
}

double RoutineScheduler::SecondsUntilNextWake() const {
    using W = Routine::WaitKind;
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& e : mEntries) {
        if (e->finished || e->stopped || !e->root) continue;
        const Routine::promise_type& p = Leaf(e->root).promise();
        if (p.wait == W::NextFrame || p.wait == W::EndOfFrame) return 0.0;
        // An overdue wait counts as 0. At time 10, waits until 10.5 and 12 give 0.5.
        if (p.wait == W::Seconds) soonest = std::min(soonest, std::max(0.0, p.until - mTime));
    }
    return soonest;
}

bool RoutineScheduler::HasPolledWaits() const {
    for (const auto& e : mEntries) {
        if (e->finished || e->stopped || !e->root) continue;
        if (Leaf(e->root).promise().wait == Routine::WaitKind::Condition) return true;
    }
    return false;
}

void RoutineScheduler::DestroyAll() {
    for (auto& e : mEntries) {
        // A routine that is executing right now cannot have its frame destroyed, so it is passed
        // over.
        if (!e->running) Finish(*e);
    }
    Compact();
}

} // namespace engine
