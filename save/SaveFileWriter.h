// Writes whole-file texts one after another, so the newest text always ends up in the file.
// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "engine/TaskCompletionSource.h"

namespace Tovrin::Core {

// Main-thread only. Each write replaces the file atomically (temporary file, flush, rename) on
// the background pool, and at most one runs at a time: two writes running side by side could
// rename in either order and leave the older text in the file. A text that is still waiting
// when a newer one for the same file arrives is dropped; its task then completes with the
// newer text's write, which holds everything the older one did.
class SaveFileWriter {
public:
    engine::Task<void> Write(std::filesystem::path path, std::string text);

    // True when nothing is being written or waiting.
    bool IsIdle() const;

private:
    struct Batch {
        std::filesystem::path path;
        std::string text;
        std::vector<engine::TaskCompletionSource<void>> waiters;
    };

    void StartNext();
    void Finish(std::vector<engine::TaskCompletionSource<void>> waiters, std::exception_ptr error);
    static void Settle(std::vector<engine::TaskCompletionSource<void>>& waiters, std::exception_ptr error);

    bool mWriting = false;
    std::deque<Batch> mQueue;
    // Expires with the writer: a write that ends after its owner went (a scene torn down mid
    // save) still completes its tasks but touches nothing of the writer.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace Tovrin::Core
