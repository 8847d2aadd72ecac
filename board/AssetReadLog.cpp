// The read log: one live log at a time, filled under a lock from any thread.
// SPDX-License-Identifier: MIT
#include "board/AssetReadLog.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace {
std::mutex gMutex;
AssetReadLog* gLive = nullptr;
} // namespace

AssetReadLog::AssetReadLog() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gLive != nullptr) throw std::logic_error("AssetReadLog: another log is already alive");
    gLive = this;
}

AssetReadLog::~AssetReadLog() {
    std::lock_guard<std::mutex> lock(gMutex);
    gLive = nullptr;
}

std::vector<std::string> AssetReadLog::Take() {
    std::lock_guard<std::mutex> lock(gMutex);
    return std::exchange(mNames, {});
}

void AssetReadLog::Note(const std::string& name) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gLive != nullptr) gLive->mNames.push_back(name);
}
