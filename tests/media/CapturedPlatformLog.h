// Captures the platform log's lines while it lives, for tests that check what was said.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/PlatformLog.h"

namespace mediatest {

class CapturedPlatformLog {
public:
    CapturedPlatformLog() {
        mPrevious = engine::PlatformLog::SetSink(
            [this](engine::PlatformLog::Level, std::string_view text) { mLines.emplace_back(text); });
    }
    ~CapturedPlatformLog() { engine::PlatformLog::SetSink(std::move(mPrevious)); }
    CapturedPlatformLog(const CapturedPlatformLog&) = delete;
    CapturedPlatformLog& operator=(const CapturedPlatformLog&) = delete;

    const std::vector<std::string>& Lines() const { return mLines; }
    // Lines that contain the text.
    std::size_t Count(std::string_view text) const {
        std::size_t n = 0;
        for (const auto& l : mLines) n += l.find(text) != std::string::npos;
        return n;
    }

private:
    engine::PlatformLog::Sink mPrevious;
    std::vector<std::string> mLines;
};

} // namespace mediatest
