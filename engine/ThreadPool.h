// A small pool of background threads for file bytes and wait-object actions.
// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
public:
    explicit ThreadPool(std::size_t threads);
    ~ThreadPool(); // finishes every queued job, then joins
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process-wide pool (two threads: enough for file I/O, cheap on a phone).
    static ThreadPool& Shared();

    void Submit(std::function<void()> job);

    // Blocks until no job is queued or running. For tests and shutdown.
    void WaitIdle();

private:
    void WorkerLoop();

    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    std::deque<std::function<void()>> mJobs;
    std::size_t mRunning = 0;
    bool mStopping = false;
    std::vector<std::thread> mThreads;
};

} // namespace engine
