// Running a command-line tool for its output and exit status.
// SPDX-License-Identifier: MIT
#include "tests/support/ToolRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testsupport {

ToolRun RunTool(const std::string& exe, const std::string& args) {
    const std::string command = "'" + exe + "' " + args + " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

} // namespace testsupport
