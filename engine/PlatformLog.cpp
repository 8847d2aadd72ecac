// The platform log: writes to standard error unless a sink is installed.
#include "engine/PlatformLog.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex gMutex;
PlatformLog::Sink gSink;

const char* LevelName(PlatformLog::Level level) {
    switch (level) {
    case PlatformLog::Level::Info: return "info";
    case PlatformLog::Level::Warning: return "warning";
    case PlatformLog::Level::Error: return "error";
    }
    return "info";
}
} // namespace

void PlatformLog::Info(std::string_view line) { Write(Level::Info, line); }
void PlatformLog::Warning(std::string_view line) { Write(Level::Warning, line); }
void PlatformLog::Error(std::string_view line) { Write(Level::Error, line); }

void PlatformLog::Write(Level level, std::string_view line) {
    // Lines can come from background threads (a failed save); keep them whole.
    std::lock_guard lock(gMutex);
    if (gSink) {
        gSink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

PlatformLog::Sink PlatformLog::SetSink(Sink sink) {
    std::lock_guard lock(gMutex);
    Sink old = std::move(gSink);
    gSink = std::move(sink);
    return old;
}

} // namespace engine
