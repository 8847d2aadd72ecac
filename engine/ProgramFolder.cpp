// The executable's folder from the kernel's link to the running program, as SDL's base-path
// call reads it on Linux; read here directly so the command-line tools, which never open a
// window, do not load the SDL library (and its memory) just to find their assets.
// SPDX-License-Identifier: MIT
#include "engine/ProgramFolder.h"

#include <system_error>

namespace engine {

std::filesystem::path ProgramFolder::Path() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) return {};
    return program.parent_path();
}

} // namespace engine
