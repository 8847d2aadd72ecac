// Fuzz target: the coach marks file reader refuses bad text with one runtime_error, and what it
// accepts is a list of distinct, non-empty, short names that writes back to text reading the same.
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "save/CoachMarksFile.h"

using Tovrin::Core::CoachMarksFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names;
    std::vector<std::string> ignored;
    try {
        names = CoachMarksFile::Parse(text, &ignored);
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const std::string& field : ignored)
        if (field == "shown") std::abort();
    if (names.size() > CoachMarksFile::kMaxNames) std::abort();
    std::set<std::string> distinct;
    for (const std::string& name : names)
        if (name.empty() || name.size() > CoachMarksFile::kMaxNameLength || !distinct.insert(name).second) std::abort();
    if (CoachMarksFile::Parse(CoachMarksFile::Text(names)) != names) std::abort();
    return 0;
}
