// The browser's files live in memory; the data folder is mounted on IndexedDB by the page, and
// each write is followed by a sync of the mounted folders to it (web/storage.js). The page
// answers every sync, also when the storage refuses or aborts it, so no write waits forever.
// SPDX-License-Identifier: MIT
#include "engine/PersistentStorage.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/PersistentStorageError.h"

namespace {
// One sync under way, waited for by the thread that wrote the file.
struct PendingSync {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::string error; // empty when the storage took everything
};
} // namespace

// Called by the page's script when a sync finished; message is null on success.
extern "C" EMSCRIPTEN_KEEPALIVE void quorbel_storage_synced(PendingSync* pending, const char* message) {
    if (!pending) return;
    std::lock_guard guard(pending->lock);
    pending->error = message ? (*message ? message : "unknown error") : "";
    pending->finished = true;
    pending->done.notify_all();
}

namespace engine {
namespace {
// Runs on the page's main thread, which owns the file system; the answer comes back through
// quorbel_storage_synced. Without the page's sync function the files stay in memory only.
void StartSync(PendingSync* pending) {
    MAIN_THREAD_ASYNC_EM_ASM(
        {
            var pending = $0;
            var answer = function(message) {
                var text = 0;
                if (message != null) text = allocateUTF8(String(message));
                _quorbel_storage_synced(pending, text);
                if (text) _free(text);
            };
            var storage = Module["quorbelStorage"];
            if (!storage) {
                answer(pending ? "the page keeps no persistent storage" : null);
                return;
            }
            storage.sync(function(err) { answer(err ? (err.message || String(err)) : null); });
        },
        pending);
}
} // namespace

void PersistentStorage::WriteThrough(const std::filesystem::path& written) {
    PendingSync pending;
    StartSync(&pending);
    std::unique_lock guard(pending.lock);
    pending.done.wait(guard, [&] { return pending.finished; });
    if (!pending.error.empty())
        throw PersistentStorageError(written, "not kept by the browser's storage: " + pending.error);
}

void PersistentStorage::WriteThroughLater() { StartSync(nullptr); }

std::string PersistentStorage::Problem() {
    char* text = reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT({
        var storage = Module["quorbelStorage"];
        var problem = storage ? storage.problem() : "the page keeps no persistent storage";
        return problem ? allocateUTF8(problem) : 0;
    }));
    if (!text) return "";
    std::string problem(text);
    std::free(text);
    return problem;
}

void PersistentStorage::AskToKeepFiles() {
    MAIN_THREAD_ASYNC_EM_ASM({
        var storage = Module["quorbelStorage"];
        if (storage) storage.askToKeep();
    });
}

} // namespace engine
