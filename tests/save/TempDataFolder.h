// Test helpers: a fresh persistent data folder for one test, and draining tasks without a frame loop.
#pragma once

#include <filesystem>

#include "engine/Task.h"

namespace Tovrin::Core::Testing {

class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    std::filesystem::path SaveFile() const { return mPath / "QuorbelV0-0.json"; }

private:
    std::filesystem::path mPath;
};

// Runs the main-thread queue and lets the background pool finish until the task is done
// (tests have no frame loop). Gives up after a bounded number of rounds.
bool DrainUntilDone(const engine::Task<void>& task);

} // namespace Tovrin::Core::Testing
