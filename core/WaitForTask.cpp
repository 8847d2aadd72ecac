// Runs the wait object's action on the background pool and clears the flag when it returns.
// SPDX-License-Identifier: MIT
#include "core/WaitForTask.h"

#include <exception>
#include <string>

#include "engine/PlatformLog.h"
#include "engine/ThreadPool.h"

namespace Tovrin::Core {

WaitForTask::WaitForTask(std::function<void()> action) : mRuning(std::make_shared<std::atomic<bool>>(true)) {
    engine::ThreadPool::Shared().Submit([flag = mRuning, action = std::move(action)] {
        try {
            if (action) action();
        } catch (const std::exception& e) {
            engine::PlatformLog::Error(std::string("WaitForTask action failed: ") + e.what());
        } catch (...) {
            engine::PlatformLog::Error("WaitForTask action failed with an unknown error");
        }
        flag->store(false, std::memory_order_release);
    });
}

} // namespace Tovrin::Core
