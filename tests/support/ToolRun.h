// Runs one of the command-line tools as a child process and keeps what it printed and its status.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace testsupport {

struct ToolRun {
    int status = -1;
    std::string output; // standard output and error
};

// Runs "'exe' args 2>&1" through the shell; a signal's death is 128 plus the signal's number.
ToolRun RunTool(const std::string& exe, const std::string& args);

} // namespace testsupport
