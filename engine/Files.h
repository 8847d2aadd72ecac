// Asynchronous whole-file reading and writing, existence and deletion.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/FileError.h"
#include "engine/Task.h"

namespace engine {

class Files {
public:
    // The most any whole-file read takes in unless the caller names its own limit: far above
    // every file the game reads, far below what would exhaust memory.
    static constexpr std::size_t kMaxReadBytes = 16u << 20;

    // Bytes are read and written on the background pool; the task completes on the main thread.
    static Task<std::string> ReadAllTextAsync(std::filesystem::path path);
    // Writes a temporary file in the same folder, flushes it to disk and renames it over the
    // target, so a crash leaves either the old or the new file, never a torn one. The temporary
    // is named after the process and a counter; a file it replaces passes its mode on. A failed
    // write throws std::system_error with the system's code (a full disk, no right to write).
    static Task<void> WriteAllTextAsync(std::filesystem::path path, std::string text);

    // The same, synchronously (for tools and the background jobs themselves). Reads only a
    // regular file (symbolic links followed) of at most maxBytes; anything else, a FIFO or a
    // device included, is refused without blocking. Throws FileError with the reason: "file not
    // found", "not a regular file", "larger than N bytes", or the system's for other failures.
    static std::string ReadAllText(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);
    static void WriteAllTextAtomic(const std::filesystem::path& path, const std::string& text);

    // Removes temporary files an interrupted atomic write of path left behind (path + ".tmp…"):
    // only those whose writing process has ended, so another running game's write under way is
    // never cut off. Returns how many.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);

    static bool Exists(const std::filesystem::path& path);
    static bool Delete(const std::filesystem::path& path); // true when a file was removed

    // Keeps the file under the first free name "<file><suffix>N" beside it (N from 1), never
    // replacing a file already there: moved there, or copied when `move` is false (the file
    // stays in place). Returns the new path; throws with the reason.
    static std::filesystem::path KeepAside(const std::filesystem::path& path, const std::string& suffix, bool move);
};

} // namespace engine
