// Which asset files were read, by name: a seam for tests and measures of what a step reads.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// While one is alive, every file AssetFile::Read opens is noted under the name it was read by
// (an asset key, or the path for a file outside the keys). Files are read on the background
// pool as well as on the main thread, so noting and taking are locked. One at a time.
class AssetReadLog {
public:
    AssetReadLog();
    ~AssetReadLog();
    AssetReadLog(const AssetReadLog&) = delete;
    AssetReadLog& operator=(const AssetReadLog&) = delete;

    // The names read since the log began or since the last call, in the order they were read.
    std::vector<std::string> Take();

    // Called by AssetFile::Read; nothing is kept while no log is alive.
    static void Note(const std::string& name);

private:
    std::vector<std::string> mNames;
};
