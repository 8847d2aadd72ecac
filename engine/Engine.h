// The running game: owns the scenes, the routine scheduler, input and time, and runs frames.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/IAnnouncementSink.h"
#include "engine/IBackend.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"

namespace engine {

class Component;
class GameObject;
class Object;

// One frame: platform events -> task continuations -> Start -> input delivery -> Start ->
// Update -> routines -> LateUpdate -> animation -> end-of-frame waits -> destruction and scene
// changes -> drawing.
class Engine {
public:
    // Without a backend the engine runs headless with a fixed 1/60 s step.
    explicit Engine(std::unique_ptr<IBackend> backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    SceneManager& Scenes() { return mScenes; }
    RoutineScheduler& Routines() { return mRoutines; }
    Input& GetInput() { return mInput; }
    IBackend& Backend() { return *mBackend; }
    // Where announcements for assistive technology go: nowhere until a platform or a flag sets
    // a sink (the browser's live region, the log). Setting nullptr goes back to nowhere. Shared:
    // whoever took the sink keeps a working one even if it is replaced later.
    const std::shared_ptr<IAnnouncementSink>& Announcements() const { return mAnnouncements; }
    void SetAnnouncements(std::shared_ptr<IAnnouncementSink> sink);

    // Runs one frame. Frames do not nest: Step, RunFrames, RunUntil and Run throw
    // std::logic_error when called from inside a frame (an Update, a routine, a task
    // continuation, a drawing call); work that spans frames is awaited there instead.
    void Step();
    void RunFrames(int frames);
    // Steps until the condition holds (checked before each frame); false if it never did.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 100000);
    // Runs until Quit or the backend reports a quit; calls OnApplicationQuit on the way out.
    void Run();
    // True while a frame runs.
    bool InFrame() const { return mInFrame; }
    // True inside Run: frames come one after another until quit, so a window with nothing to do
    // may sleep until its next event. Frames stepped by hand (Step, RunFrames, RunUntil) sleep
    // at most kPollSeconds, so a caller counting frames is never left waiting for an event.
    bool InRunLoop() const { return mInRunLoop; }
    // Throws std::logic_error naming the caller when called inside a frame: for helpers that
    // run frames themselves, before they change anything.
    void RequireBetweenFrames(const char* caller) const;
    void Quit() { mQuitRequested = true; }
    bool QuitRequested() const { return mQuitRequested; }
    // Calls OnApplicationQuit on every live component (once).
    void NotifyApplicationQuit();

    // Time, as the frame loop sees it.
    double Time() const { return mTime; }
    double DeltaTime() const { return mDelta; }
    double RealTime() const { return mRealTime; }
    std::uint64_t FrameCount() const { return mFrame; }
    int TargetFrameRate() const { return mTargetFrameRate; }
    void SetTargetFrameRate(int fps) { mTargetFrameRate = fps; }
    double TimeScale() const { return mTimeScale; }
    void SetTimeScale(double scale) { mTimeScale = scale; }

    // Headless only: before each frame, wait for background jobs (file reads, wait-object
    // actions) to finish, so a test's frame count never outruns the disk. On by default.
    void SetSettleBackgroundWork(bool settle) { mSettleBackground = settle; }
    // Whether frames wait for background work: headless, with the setting on. Game code that
    // runs work on threads of its own follows the same rule to stay deterministic in tests.
    bool SettlesBackgroundWork() const { return mSettleBackground && mBackend->IsHeadless(); }

    // Drawing only what changed. The frame loop knows when a phase did something (input
    // delivered, a task continuation, a Start, a routine resumed, an animation advanced, an
    // object shown, hidden, made or destroyed, a scene change, the toast shown or gone);
    // anything else that changes the picture (a video frame, a text or a scale set from an
    // Update) asks here.
    void RequestRedraw() { mRedrawRequested = true; }
    // Whether the frame that just ran changed anything worth drawing.
    bool FrameChanged() const { return mFrameChanged; }
    // How long a windowed loop may sleep before the next frame when nothing changed: until the
    // earliest timed routine or wake-up asked for this frame (WakeIn); infinity when nothing is
    // due, so an idle window sleeps until its next event. Routines polling a condition (one
    // another thread may fulfil) are looked at every kPollSeconds. The frame after a long sleep
    // is given the whole time slept (see IBackend::FrameDelta), so frame-time timers stay right.
    static constexpr double kPollSeconds = 0.09; // under the 0.1 s a window frame is clamped to
    // Quiet frames (changing nothing) after the last change before the loop may sleep for good,
    // each at most kPollSeconds apart: a component may leave a flag in one Update for another's
    // next Update (a clip's end for the splash), which the loop cannot see.
    static constexpr int kSettleFrames = 3;
    double IdleWaitSeconds() const;
    // Called during a frame by a component whose Update counts frame time towards something
    // (a retry every 10 s, an answer due in 0.5 s): an idle loop wakes no later than that.
    // Holds for the frame it is asked in; ask again each frame while the timer runs.
    void WakeIn(double seconds) { mWakeIn = std::min(mWakeIn, std::max(0.0, seconds)); }

    // A first screen built over several frames (the game scene's start-up: string tables, the
    // save, the views) is shown whole: frames run but a window presents none of them, and does
    // not hold them to the frame rate, until ReleasePresenting, or maxSeconds of real time later
    // at the latest (a start-up that fails still gets its message on screen). The window keeps
    // showing its last picture (the splash's) meanwhile. Headless runs are not affected.
    void HoldPresenting(double maxSeconds) { mPresentHeldUntil = mRealTime + maxSeconds; }
    void ReleasePresenting() {
        if (mPresentHeldUntil < 0.0) return;
        mPresentHeldUntil = -1.0;
        mRedrawRequested = true; // the frame that releases is drawn
    }
    bool PresentingHeld() const { return mPresentHeldUntil >= 0.0 && mRealTime < mPresentHeldUntil; }

    // Called by the animation system each frame with the frame's delta.
    using FrameHook = std::function<void(double delta)>;
    void SetAnimationHook(FrameHook hook) { mAnimationHook = std::move(hook); }

private:
    friend class GameObject;
    friend class Component;
    friend class Object;
    friend class SceneManager;

    // Bookkeeping the objects call into.
    void OnEnabled(Component* c);
    void OnDisabled(Component* c);
    // Takes a component being freed out of the start queue.
    void ForgetStart(Component* c);
    void QueueDestroy(Object* o);
    void DestroyNow(GameObject* g);
    void DestroyNow(Component* c);
    bool RunDestroys();
    // Frees the objects a destruction round left dead in their parents' lists.
    void ReleaseDeadChildren();
    // Waits for the background pool and runs what it posted back, until neither has more.
    void SettleBackgroundWork();
    bool RunStarts();
    void CompactUpdateList();

    std::unique_ptr<IBackend> mBackend;
    std::shared_ptr<IAnnouncementSink> mAnnouncements;
    RoutineScheduler mRoutines;
    SceneManager mScenes;
    Input mInput;
    FrameHook mAnimationHook;

    std::vector<Component*> mUpdateList; // enabled, active and updating; nulled when disabled
    std::size_t mUpdateHoles = 0;
    std::size_t mUpdateIdle = 0; // entries found to have no Update or LateUpdate, dropped at compaction
    std::vector<Component*> mStartQueue; // entries go null as their components are freed
    std::vector<Ref<Object>> mDestroyQueue; // weak: a queued object may go with its scene first
    std::vector<Ref<GameObject>> mDeadChildParents; // parents holding dead children this round
    bool mDestroyBatch = false;
    std::vector<Component*> mDestroyComps;    // reused by DestroyNow
    std::vector<GameObject*> mDestroyObjects; // reused by DestroyNow
    bool mDestroyListsInUse = false;
    double mWakeIn = kNoWake; // game seconds, asked for during the last frame
    static constexpr double kNoWake = std::numeric_limits<double>::infinity();

    double mTime = 0.0, mDelta = 0.0, mRealTime = 0.0, mTimeScale = 1.0;
    std::uint64_t mFrame = 0;
    int mTargetFrameRate = -1;
    bool mQuitRequested = false;
    bool mQuitNotified = false;
    bool mSettleBackground = true;
    bool mInFrame = false;
    bool mInRunLoop = false;
    int mQuietFrames = 0;            // frames in a row that changed nothing
    double mPresentHeldUntil = -1.0; // real time; negative: not held
    bool mRedrawRequested = true; // the first frame is always drawn
    bool mFrameChanged = true;
    bool mToastShown = false;
};

} // namespace engine
