// Fuzz target: the save reader refuses bad text with one error, and what it accepts writes back
// to text that reads again to the same document with no member the reader does not know.
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "save/GameSaveJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Tovrin::Core::GameSaveJson;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<Tovrin::Core::GameSaveData> doc;
    std::vector<std::string> unknown;
    try {
        doc = GameSaveJson::Read(text, &unknown);
    } catch (const std::runtime_error&) {
        return 0;
    }
    std::string written;
    try {
        written = GameSaveJson::Write(*doc);
    } catch (const std::runtime_error&) {
        return 0; // text that is not UTF-8 is refused on writing
    }
    // A document that was read must survive a round trip unchanged, and what is written holds
    // only members the reader knows.
    if (GameSaveJson::Write(*GameSaveJson::Read(written, &unknown)) != written || !unknown.empty()) std::abort();
    return 0;
}
