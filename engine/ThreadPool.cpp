// Background worker threads taking jobs from one queue.
// SPDX-License-Identifier: MIT
#include "engine/ThreadPool.h"

#include <exception>

#include "engine/PlatformLog.h"

namespace engine {

// Starts a fixed set of threads that all run WorkerLoop and take jobs from one queue in the order
// submitted. One mutex guards the queue, the running count and the stop flag. Workers sleep on
// mWake until there is work or a stop, and WaitIdle sleeps on mIdle.
ThreadPool::ThreadPool(std::size_t threads) {
    for (std::size_t i = 0; i < threads; ++i) mThreads.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWake.notify_all();
    for (auto& t : mThreads) t.join();
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool(2);
    return pool;
}

void ThreadPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mMutex);
        mJobs.push_back(std::move(job));
    }
    mWake.notify_one();
}

// Must not be called from inside a job of this pool: that job counts in mRunning, so the wait
// would never end.
void ThreadPool::WaitIdle() {
    std::unique_lock lock(mMutex);
    mIdle.wait(lock, [this] { return mJobs.empty() && mRunning == 0; });
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mMutex);
            mWake.wait(lock, [this] { return mStopping || !mJobs.empty(); });
            if (mJobs.empty()) return; // stopping, and every job is done
            job = std::move(mJobs.front());
            mJobs.pop_front();
            // Counted under the same lock as the pop, so WaitIdle cannot see an empty queue while
            // this job is in neither place.
            ++mRunning;
        }
        try {
            job();
        } catch (const std::exception& e) {
            // Jobs report their own errors; one that escapes must not take the process down.
            PlatformLog::Error(std::string("background job failed: ") + e.what());
        } catch (...) {
            PlatformLog::Error("background job failed with an unknown error");
        }
        {
            std::lock_guard lock(mMutex);
            --mRunning;
            if (mJobs.empty() && mRunning == 0) mIdle.notify_all();
        }
    }
}

} // namespace engine
