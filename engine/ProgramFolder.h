// The folder the running program's executable lives in, as the platform reports it.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace engine {

class ProgramFolder {
public:
    // Empty when the platform cannot tell.
    static std::filesystem::path Path();
};

} // namespace engine
