// Fuzz target: chapter and catalogue files end in an object or one AssetError, never a crash.
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <string_view>

#include "board/AssetError.h"
#include "flow/ChapterAssetReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        ChapterAssetReader::ParseCatalogue(text, "fuzz.json");
    } catch (const AssetError&) {
    }
    try {
        ChapterAssetReader::ParseChapter(text, "fuzz.json");
    } catch (const AssetError&) {
    }
    return 0;
}
