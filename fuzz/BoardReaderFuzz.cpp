// Fuzz target: any bytes given to the board reader end in a board or one AssetError, never a crash.
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <string_view>

#include "board/AssetError.h"
#include "board/BoardAssetReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        BoardAssetReader::ParseGridGraph(text, "fuzz.json");
    } catch (const AssetError&) {
    }
    try {
        BoardAssetReader::ParseRecordChess(text, "fuzz.record.json");
    } catch (const AssetError&) {
    }
    try {
        BoardAssetReader::ParseDrawingBoard(text, "fuzz.plan.json");
    } catch (const AssetError&) {
    }
    return 0;
}
