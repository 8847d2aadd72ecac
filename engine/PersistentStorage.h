// Where written files are made to outlast the program: nothing to do on a desktop, whose files
// are on disk once written; the browser keeps its files in memory and writes them through to the
// page's persistent storage.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class PersistentStorage {
public:
    // After a file was written (on a background thread: it waits until the storage has it).
    // Throws PersistentStorageError naming the file when the storage refuses (full, closed,
    // aborted, or kept by another tab), so a failed write-through is reported as the failed
    // write of that file.
    static void WriteThrough(const std::filesystem::path& written);
    // After a file was removed, from any thread: starts the write-through without waiting.
    static void WriteThroughLater();
    // Why written files will not outlast this run ("" when they will; always so on a desktop):
    // a browser without storage for the page, or storage that could not be opened.
    static std::string Problem();
    // Asks that the files be kept even when the device runs short of space (a browser may
    // otherwise clear them); only the first call of a run asks. Main thread.
    static void AskToKeepFiles();
};

} // namespace engine
