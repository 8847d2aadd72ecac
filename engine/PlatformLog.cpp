// The platform log: writes to standard error unless a sink is installed.
// SPDX-License-Identifier: MIT
#include "engine/PlatformLog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>

namespace engine {
namespace {
// Filters log lines by verbosity and hands the rest to an installed sink or standard error. The
// four level methods all go through Write, which checks the verbosity first and takes this mutex
// only for a line that will be shown. The mutex guards the sink and the output together, so lines
// from several threads do not mix and a sink is not swapped in the middle of a line.
std::mutex gMutex;
PlatformLog::Sink gSink;
std::atomic<PlatformLog::Verbosity> gVerbosity{PlatformLog::Verbosity::Normal};

bool Shown(PlatformLog::Level level) {
    switch (gVerbosity.load()) {
    case PlatformLog::Verbosity::Quiet: return level == PlatformLog::Level::Error;
    case PlatformLog::Verbosity::Normal: return level != PlatformLog::Level::Detail;
    case PlatformLog::Verbosity::Verbose: return true;
    }
    // Only a value outside the enumerators gets here; the line is then shown, not lost.
    return true;
}

const char* LevelName(PlatformLog::Level level) {
    switch (level) {
    case PlatformLog::Level::Detail: return "detail";
    case PlatformLog::Level::Info: return "info";
    case PlatformLog::Level::Warning: return "warning";
    case PlatformLog::Level::Error: return "error";
    }
    return "info";
}
} // namespace

void PlatformLog::SetVerbosity(Verbosity verbosity) { gVerbosity = verbosity; }
PlatformLog::Verbosity PlatformLog::CurrentVerbosity() { return gVerbosity; }

std::optional<PlatformLog::Verbosity> PlatformLog::VerbosityNamed(std::string_view name) {
    if (name == "quiet") return Verbosity::Quiet;
    if (name == "normal") return Verbosity::Normal;
    if (name == "verbose") return Verbosity::Verbose;
    return std::nullopt;
}

void PlatformLog::UseEnvironment() {
    const char* value = std::getenv("QUORBEL_LOG");
    if (value == nullptr || *value == '\0') return;
    const auto verbosity = VerbosityNamed(value);
    // Throws before anything is set, so a misspelled value leaves the verbosity unchanged.
    if (!verbosity)
        throw std::invalid_argument("QUORBEL_LOG=\"" + std::string(value) + "\" is not quiet, normal or verbose");
    SetVerbosity(*verbosity);
}

void PlatformLog::Detail(std::string_view line) { Write(Level::Detail, line); }
void PlatformLog::Info(std::string_view line) { Write(Level::Info, line); }
void PlatformLog::Warning(std::string_view line) { Write(Level::Warning, line); }
void PlatformLog::Error(std::string_view line) { Write(Level::Error, line); }

void PlatformLog::Write(Level level, std::string_view line) {
    if (!Shown(level)) return;
    // Lines can come from background threads (a failed save); keep them whole.
    std::lock_guard lock(gMutex);
    // The sink runs with the mutex held, which is not recursive: it must not log or call SetSink
    // itself.
    if (gSink) {
        gSink(level, line);
        return;
    }
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

PlatformLog::Sink PlatformLog::SetSink(Sink sink) {
    // Waits for a line being written, so the old sink is no longer running once this returns.
    std::lock_guard lock(gMutex);
    Sink old = std::move(gSink);
    gSink = std::move(sink);
    return old;
}

} // namespace engine
