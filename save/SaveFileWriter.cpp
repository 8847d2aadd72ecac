// Orders the save file's background writes.
// SPDX-License-Identifier: MIT
#include "save/SaveFileWriter.h"

#include <utility>

#include "engine/Files.h"

namespace Tovrin::Core {

engine::Task<void> SaveFileWriter::Write(std::filesystem::path path, std::string text) {
    engine::TaskCompletionSource<void> done;
    engine::Task<void> task = done.GetTask();
    if (!mQueue.empty() && mQueue.back().path == path) {
        // Not started yet: the newer text replaces it.
        mQueue.back().text = std::move(text);
        mQueue.back().waiters.push_back(std::move(done));
    } else {
        mQueue.push_back(Batch{std::move(path), std::move(text), {std::move(done)}});
    }
    if (!mWriting) StartNext();
    return task;
}

bool SaveFileWriter::IsIdle() const { return !mWriting && mQueue.empty(); }

void SaveFileWriter::StartNext() {
    if (mQueue.empty()) return;
    Batch batch = std::move(mQueue.front());
    mQueue.pop_front();
    mWriting = true;
    engine::Task<void> write = engine::Files::WriteAllTextAsync(std::move(batch.path), std::move(batch.text));
    write.OnCompleted([this, alive = std::weak_ptr<int>(mAlive), write, waiters = std::move(batch.waiters)]() mutable {
        if (alive.expired())
            Settle(waiters, write.Error());
        else
            Finish(std::move(waiters), write.Error());
    });
}

void SaveFileWriter::Finish(std::vector<engine::TaskCompletionSource<void>> waiters, std::exception_ptr error) {
    mWriting = false;
    // The next write starts before the waiters hear of this one, so one that saves again from
    // its continuation queues behind it rather than racing it.
    StartNext();
    Settle(waiters, error);
}

void SaveFileWriter::Settle(std::vector<engine::TaskCompletionSource<void>>& waiters, std::exception_ptr error) {
    for (auto& waiter : waiters) {
        if (error)
            waiter.SetException(error);
        else
            waiter.SetResult();
    }
}

} // namespace Tovrin::Core
