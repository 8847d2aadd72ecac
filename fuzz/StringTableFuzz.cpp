// Fuzz target: any bytes given to the string-table reader end in a table or one invalid_argument.
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/localization/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        engine::StringTable::Parse(text, "SystemTx", "en", "fuzz.json");
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
