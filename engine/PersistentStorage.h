// Where written files are made to outlast the program: nothing to do on a desktop, whose files
// are on disk once written; the browser keeps its files in memory and writes them through to the
// page's persistent storage.
#pragma once

#include <filesystem>

namespace engine {

class PersistentStorage {
public:
    // After a file was written (on a background thread: it waits until the storage has it).
    // Throws FileError naming the file when the storage refuses, so a failed write-through is
    // reported as the failed write of that file.
    static void WriteThrough(const std::filesystem::path& written);
    // After a file was removed, from any thread: starts the write-through without waiting.
    static void WriteThroughLater();
};

} // namespace engine
