// The frame loop and the object bookkeeping it runs at fixed points.
// SPDX-License-Identifier: MIT
#include "engine/Engine.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/AnimationPlayer.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/HierarchyRevision.h"
#include "engine/LifecycleCall.h"
#include "engine/MainThreadQueue.h"
#include "engine/NullAnnouncementSink.h"
#include "engine/PlatformLog.h"
#include "engine/ThreadPool.h"
#include "engine/render/Toast.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;

// Marks the engine as inside a frame for as long as one runs, also when an error leaves it.
class FrameScope {
public:
    explicit FrameScope(bool& inFrame) : mInFrame(inFrame) { mInFrame = true; }
    ~FrameScope() { mInFrame = false; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    bool& mInFrame;
};
} // namespace

Engine::Engine(std::unique_ptr<IBackend> backend)
    : mBackend(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()),
      mAnnouncements(std::make_shared<NullAnnouncementSink>()) {
    if (gCurrent) throw std::logic_error("only one engine can run at a time");
    gCurrent = this;
    MainThreadQueue::MarkMainThread();
    try {
        mBackend->Start(*this);
    } catch (...) {
        gCurrent = nullptr; // a backend that cannot start leaves no engine behind
        throw;
    }
}

Engine::~Engine() {
    // Let background work land while everything it may touch still exists.
    SettleBackgroundWork();
    RunDestroys(); // what was already doomed goes first, with its usual calls
    mScenes.DestroyAll();
    RunDestroys();
    mRoutines.DestroyAll();
    ThreadPool::Shared().WaitIdle();
    MainThreadQueue::Drain();
    mBackend->Shutdown(*this);
    gCurrent = nullptr;
}

void Engine::SetAnnouncements(std::shared_ptr<IAnnouncementSink> sink) {
    mAnnouncements = sink ? std::move(sink) : std::make_shared<NullAnnouncementSink>();
}

Engine& Engine::Current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}

Engine* Engine::TryCurrent() { return gCurrent; }

void Engine::OnEnabled(Component* c) {
    c->mUpdateSlot = static_cast<std::uint32_t>(mUpdateList.size());
    mUpdateList.push_back(c);
    if (!c->mStarted && !c->mStartQueued) {
        c->mStartQueued = true;
        c->mStartSlot = static_cast<std::uint32_t>(mStartQueue.size());
        mStartQueue.push_back(c);
    }
}

void Engine::OnDisabled(Component* c) {
    if (c->mUpdateSlot < mUpdateList.size() && mUpdateList[c->mUpdateSlot] == c) {
        mUpdateList[c->mUpdateSlot] = nullptr;
        ++mUpdateHoles;
    }
    c->mUpdateSlot = Component::kNoSlot;
}

void Engine::CompactUpdateList() {
    if (mUpdateHoles == 0 && mUpdateIdle == 0) return;
    // Holes go, and so do started components that turned out to have neither Update nor
    // LateUpdate (the base versions clear their flags): the list holds only those that update.
    std::erase_if(mUpdateList, [](Component* c) {
        if (c == nullptr) return true;
        if (!c->mStarted || c->mHasUpdate || c->mHasLateUpdate) return false;
        c->mUpdateSlot = Component::kNoSlot;
        return true;
    });
    for (std::size_t i = 0; i < mUpdateList.size(); ++i) mUpdateList[i]->mUpdateSlot = static_cast<std::uint32_t>(i);
    // A board's cells are listed once each and then found idle: the room they took is let go.
    if (mUpdateList.capacity() > 4 * mUpdateList.size() + 256) mUpdateList.shrink_to_fit();
    mUpdateHoles = 0;
    mUpdateIdle = 0;
}

void Engine::ForgetStart(Component* c) {
    if (c->mStartSlot < mStartQueue.size() && mStartQueue[c->mStartSlot] == c) mStartQueue[c->mStartSlot] = nullptr;
    c->mStartSlot = Component::kNoSlot;
}

void Engine::QueueDestroy(Object* o) { mDestroyQueue.emplace_back(o); }

bool Engine::RunStarts() {
    bool ran = false;
    // By index: a Start may enable more components (started in this same pass) or free some
    // (their entries go null).
    for (std::size_t i = 0; i < mStartQueue.size(); ++i) {
        Component* c = mStartQueue[i];
        if (!c) continue;
        mStartQueue[i] = nullptr;
        c->mStartQueued = false;
        c->mStartSlot = Component::kNoSlot;
        if (c->mStarted || !c->mEnableDelivered || c->IsPendingDestroy()) continue;
        c->mStarted = true;
        ran = true;
        LifecycleCall::Run(*c, "Start", [c] { c->Start(); });
    }
    mStartQueue.clear();
    return ran;
}

void Engine::DestroyNow(Component* c) {
    if (c->IsDestroyed()) return;
    mRoutines.StopAllFor(c);
    if (c->mEnableDelivered) {
        c->mEnableDelivered = false;
        OnDisabled(c);
        LifecycleCall::Run(*c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->mAwoken) LifecycleCall::Run(*c, "OnDestroy", [c] { c->OnDestroy(); });
    c->MarkDead();
    auto& list = c->mGameObject->mComponents;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    HierarchyRevision::Touch();
}

namespace {
void CollectDestroy(GameObject* g, std::vector<Component*>& out) {
    for (auto& c : g->Components()) out.push_back(c.get());
    for (std::size_t i = 0; i < g->ChildCount(); ++i) CollectDestroy(g->Child(i), out);
}
} // namespace

void Engine::DestroyNow(GameObject* g) {
    if (g->IsDestroyed()) return;
    g->MarkPendingDestroy();
    // Disable the whole tree first (OnDisable), then OnDestroy, then free it.
    g->mActiveSelf = false;
    g->RefreshActive();
    // The lists are kept from call to call (a board's cells go one by one); a call made from
    // inside another (an OnDestroy destroying at once) uses its own.
    std::vector<Component*> ownComps;
    std::vector<GameObject*> ownObjects;
    const bool reuse = !mDestroyListsInUse;
    std::vector<Component*>& comps = reuse ? mDestroyComps : ownComps;
    std::vector<GameObject*>& objects = reuse ? mDestroyObjects : ownObjects;
    struct InUse {
        bool& flag;
        bool was;
        ~InUse() { flag = was; }
    } inUse{mDestroyListsInUse, mDestroyListsInUse};
    mDestroyListsInUse = true;
    comps.clear();
    CollectDestroy(g, comps);
    for (Component* c : comps) {
        mRoutines.StopAllFor(c);
        if (c->mAwoken && !c->IsDestroyed()) LifecycleCall::Run(*c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    objects.assign(1, g);
    for (std::size_t i = 0; i < objects.size(); ++i)
        for (std::size_t k = 0; k < objects[i]->ChildCount(); ++k) objects.push_back(objects[i]->Child(k));
    for (Component* c : comps) c->MarkDead();
    for (GameObject* o : objects) o->MarkDead();
    GameObject* parent = g->mParent;
    if (mDestroyBatch && parent) {
        // Left in its parent's list, dead, until the round ends: a board's cells go one by one
        // and each erase would shift every later sibling. The parent frees them in one pass.
        if (!parent->mHasDeadChildren) {
            parent->mHasDeadChildren = true;
            mDeadChildParents.emplace_back(parent);
        }
        return;
    }
    auto owned = g->DetachFromParent(); // freed here
}

void Engine::ReleaseDeadChildren() {
    std::vector<Ref<GameObject>> parents;
    parents.swap(mDeadChildParents);
    // A parent that went too (its whole tree is freed with it) reads as empty.
    for (auto& ref : parents)
        if (GameObject* p = ref.Get()) p->ReleaseDeadChildren();
}

bool Engine::RunDestroys() {
    bool ran = !mDestroyQueue.empty();
    while (!mDestroyQueue.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(mDestroyQueue);
        mDestroyBatch = true;
        try {
            for (auto& ref : batch) {
                Object* o = ref.Get();
                if (!o) continue; // went with a destroyed parent
                if (auto* g = dynamic_cast<GameObject*>(o))
                    DestroyNow(g);
                else if (auto* c = dynamic_cast<Component*>(o))
                    DestroyNow(c);
            }
        } catch (...) {
            mDestroyBatch = false;
            ReleaseDeadChildren();
            throw;
        }
        mDestroyBatch = false;
        ReleaseDeadChildren();
    }
    return ran;
}

void Engine::RequireBetweenFrames(const char* caller) const {
    if (!mInFrame) return;
    throw std::logic_error(std::string(caller) +
                           " called from inside a frame (an Update, a routine, a task continuation): frames do not "
                           "nest, and a nested frame can destroy its caller (a single scene load does). Await the work "
                           "instead, e.g. await BoardOpener::OpenAsync instead of calling BoardOpener::Open");
}

void Engine::Step() {
    RequireBetweenFrames("Engine::Step");
    FrameScope frame(mInFrame);
    const double realBefore = mRealTime;
    const double now = mBackend->NowSeconds();
    const double delta = mBackend->FrameDelta(now - realBefore);
    mRealTime = mBackend->NowSeconds();
    mDelta = delta * mTimeScale;
    mTime += mDelta;
    mWakeIn = kNoWake; // asked for afresh by this frame's timers
    ++mFrame;
    mRoutines.SetClock(mFrame, mTime);

    if (!mBackend->PollEvents(mInput)) mQuitRequested = true;
    bool changed = mInput.HasQueued();
    const std::uint64_t resumesBefore = mRoutines.ResumeCount();
    const std::uint64_t treesBefore = HierarchyRevision::Current();

    // Continuations of finished tasks (loads, file reads, background work). Headless frames
    // take no real time, so background work is let finish first: results then arrive at the
    // same frame on every machine, however loaded.
    if (mSettleBackground && mBackend->IsHeadless()) ThreadPool::Shared().WaitIdle();
    if (MainThreadQueue::Drain() > 0) changed = true;

    // Objects made since the last frame start before they can be pressed, so a press never
    // lands on a component whose Start then undoes it.
    if (RunStarts()) changed = true;
    mInput.BeginFrame(mRealTime - realBefore);

    // Start what the presses made, then Update.
    if (RunStarts()) changed = true;
    const std::size_t count = mUpdateList.size(); // components enabled now wait for next frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = mUpdateList[i];
        if (c && c->mStarted && c->mHasUpdate && !c->IsPendingDestroy()) LifecycleCall::Run(*c, "Update", [c] { c->Update(); });
    }

    mRoutines.StepFrame();

    const std::size_t lateCount = mUpdateList.size();
    for (std::size_t i = 0; i < lateCount; ++i) {
        Component* c = mUpdateList[i];
        if (c && c->mStarted && c->mHasLateUpdate && !c->IsPendingDestroy())
            LifecycleCall::Run(*c, "LateUpdate", [c] { c->LateUpdate(); });
        if (c && c->mStarted && !c->mHasUpdate && !c->mHasLateUpdate) ++mUpdateIdle;
    }

    if (AnimationPlayer::AdvanceAll(mDelta)) changed = true;
    if (mAnimationHook) mAnimationHook(mDelta);

    mRoutines.StepEndOfFrame();
    if (mRoutines.ResumeCount() != resumesBefore) changed = true;

    // Fixed point for structural changes.
    if (RunDestroys()) changed = true;
    if (mScenes.ProcessPending()) {
        changed = true;
        HierarchyRevision::Touch(); // a scene opened, was activated or went
    }
    if (RunDestroys()) changed = true;
    CompactUpdateList();

    // Objects shown, hidden, made, moved in the tree or gone, from any phase (an Update too).
    if (HierarchyRevision::Current() != treesBefore) changed = true;
    const bool toast = Toast::IsShowing();
    if (toast || toast != mToastShown) changed = true;
    mToastShown = toast;
    mFrameChanged = changed || mRedrawRequested;
    mRedrawRequested = false; // a request made while drawing counts for the next frame
    mQuietFrames = mFrameChanged ? 0 : std::min(mQuietFrames + 1, kSettleFrames);

    mBackend->Present(*this);
    mBackend->Pace(*this, now, mTargetFrameRate);
}

double Engine::IdleWaitSeconds() const {
    // A quit asked for in this frame ends the loop at once: no sleep before it.
    if (mQuitRequested || mFrameChanged || mInput.HasQueued() || MainThreadQueue::PendingCount() > 0) return 0.0;
    double wait = std::numeric_limits<double>::infinity();
    // Game time stands still at a time scale of 0: nothing timed falls due.
    if (mTimeScale > 0.0) wait = std::min(mRoutines.SecondsUntilNextWake(), mWakeIn) / mTimeScale;
    if (mRoutines.HasPolledWaits() || mQuietFrames < kSettleFrames) wait = std::min(wait, kPollSeconds);
    return std::max(0.0, wait);
}

void Engine::RunFrames(int frames) {
    RequireBetweenFrames("Engine::RunFrames");
    for (int i = 0; i < frames && !mQuitRequested; ++i) Step();
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    RequireBetweenFrames("Engine::RunUntil");
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step();
    }
    return condition();
}

void Engine::Run() {
    RequireBetweenFrames("Engine::Run");
    mInRunLoop = true;
    try {
        mBackend->RunLoop(*this);
    } catch (...) {
        mInRunLoop = false;
        throw;
    }
    mInRunLoop = false;
    NotifyApplicationQuit();
}

void IBackend::RunLoop(Engine& engine) {
    while (!engine.QuitRequested()) engine.Step();
}

void Engine::SettleBackgroundWork() {
    // A continuation may start the next step of a chain (the start-up's loads), so until nothing
    // more comes; the bound only guards against work that keeps posting itself.
    for (int round = 0; round < 1000; ++round) {
        ThreadPool::Shared().WaitIdle();
        if (MainThreadQueue::Drain() == 0) break;
    }
}

void Engine::NotifyApplicationQuit() {
    if (mQuitNotified) return;
    mQuitNotified = true;
    // Quit handlers may release their objects: work still landing must find them first.
    SettleBackgroundWork();
    std::vector<Ref<Component>> all;
    for (Scene* s : mScenes.OpenScenes())
        for (GameObject* root : s->RootObjects()) {
            std::vector<Component*> comps;
            CollectDestroy(root, comps);
            for (Component* c : comps) all.emplace_back(c);
        }
    for (auto& ref : all)
        if (Component* c = ref.Get(); c && c->mAwoken)
            LifecycleCall::Run(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    RunDestroys(); // a quit handler may have released its object
}

} // namespace engine
