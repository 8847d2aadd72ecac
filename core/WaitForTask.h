// A wait object that lets a routine wait for an action running on a background thread.
// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "engine/RoutineWaits.h"

namespace Tovrin::Core {

class WaitForTask : public engine::CustomYieldInstruction {
public:
    // Starts the action on a background thread at once. The action must not touch scene
    // objects. If it fails, the error goes to the platform log and the wait still ends, so
    // the waiting routine goes on instead of hanging.
    explicit WaitForTask(std::function<void()> action);
    static WaitForTask Run(std::function<void()> action) { return WaitForTask(std::move(action)); }

    bool keepWaiting() const override { return mRuning->load(std::memory_order_acquire); }

private:
    // Shared with the background thread, so the wait object itself may move.
    std::shared_ptr<std::atomic<bool>> mRuning;
};

} // namespace Tovrin::Core
