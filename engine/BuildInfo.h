// Which version of the game this program is, as the build recorded it.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace engine {

class BuildInfo {
public:
    // The project version ("0.1.0").
    static std::string_view Version();
    // The source commit the build was configured from; empty when it was not known.
    static std::string_view Commit();
    // "PROGRAM 0.1.0 (commit 1a2b3c4d5e6f)", or without the commit when it is not known: the
    // first line of every program's --version.
    static std::string VersionLine(std::string_view program);
};

} // namespace engine
