// Captures what is written to the platform log while it lives.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/PlatformLog.h"

namespace testsupport {

// Takes over the log sink on construction, collects lines with their levels in arrival order, and
// puts the previous sink back on destruction. Captured lines are not passed on to the previous
// sink. Nested captures must end in reverse order.
class CapturedLog {
public:
    struct Line {
        engine::PlatformLog::Level level;
        std::string text;
    };

    CapturedLog() {
        mPrevious = engine::PlatformLog::SetSink(
            [this](engine::PlatformLog::Level level, std::string_view text) { mLines.push_back({level, std::string(text)}); });
    }
    ~CapturedLog() { engine::PlatformLog::SetSink(std::move(mPrevious)); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const std::vector<Line>& Lines() const { return mLines; }
    // How many lines contain the text.
    std::size_t Count(std::string_view text) const {
        std::size_t n = 0;
        // The comparison adds 0 or 1, so a line holding the text twice counts once.
        for (const Line& line : mLines) n += line.text.find(text) != std::string::npos;
        return n;
    }

private:
    engine::PlatformLog::Sink mPrevious;
    std::vector<Line> mLines;
};

} // namespace testsupport
