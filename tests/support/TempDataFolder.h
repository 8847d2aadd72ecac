// Test helpers: a fresh persistent data folder for one test, and draining tasks without a frame loop.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

#include "engine/Task.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

class TempDataFolder {
public:
    TempDataFolder();
    // Lets background writes finish before the folder goes.
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return mFolder.Path(); }
    std::filesystem::path SaveFile() const { return Path() / "QuorbelV0-0.json"; }

private:
    TempFolder mFolder;
};

// Runs the main-thread queue and lets the background pool finish until the task is done
// (tests have no frame loop). Gives up after a bounded number of rounds.
bool DrainUntilDone(const engine::Task<void>& task);

} // namespace testsupport
