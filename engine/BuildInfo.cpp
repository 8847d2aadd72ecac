// The version and commit CMake gives this one file (engine/CMakeLists.txt).
// SPDX-License-Identifier: MIT
#include "engine/BuildInfo.h"

#ifndef QUORBEL_VERSION
#define QUORBEL_VERSION "0.0.0"
#endif
#ifndef QUORBEL_COMMIT
#define QUORBEL_COMMIT ""
#endif

namespace engine {

std::string_view BuildInfo::Version() { return QUORBEL_VERSION; }
std::string_view BuildInfo::Commit() { return QUORBEL_COMMIT; }

std::string BuildInfo::VersionLine(std::string_view program) {
    std::string line = std::string(program) + " " + std::string(Version());
    if (!Commit().empty()) line += " (commit " + std::string(Commit()) + ")";
    return line;
}

} // namespace engine
