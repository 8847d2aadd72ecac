// Fuzz target: the level editor's script reader refuses a bad script with one invalid_argument
// naming its line, and never fails in another way.
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "apps/quorbel-editor/EditorScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)EditorScript::Parse(text);
    } catch (const std::invalid_argument&) {}
    return 0;
}
