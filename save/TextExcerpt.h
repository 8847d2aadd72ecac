// Short, printable quotations of text taken from a file, for error messages and log lines.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Tovrin::Core {

class TextExcerpt {
public:
    // How many characters of a file's text an error message quotes.
    static constexpr std::size_t kMaxChars = 80;

    // The text in double quotes, at most maxChars characters of it. Quotes and backslashes are
    // escaped, control bytes show as \n, \t or \xNN, and bytes that are not UTF-8 as \xNN, so a
    // broken file cannot put raw bytes into a log line. A longer text is cut at a character
    // and followed by "... (N bytes)".
    static std::string Quote(std::string_view text, std::size_t maxChars = kMaxChars);
};

} // namespace Tovrin::Core
