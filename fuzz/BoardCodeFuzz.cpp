// Fuzz target: any text given to the board code reader ends in a board or one BoardCodeError,
// never a crash; a board it reads writes a code that reads back to the same code. The same
// bytes are also read as the inside of a code with a matching check, so that the reader of the
// board past the check is fuzzed too.
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/BoardCode.h"
#include "board/BoardCodeError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string inside = size <= 2 * BoardCode::kMaxChars ? BoardCode::Envelope({data, data + size}) : std::string();
    for (const std::string_view given : {text, std::string_view(inside)}) {
        GridGraph board;
        try {
            board = BoardCode::Read(given);
        } catch (const BoardCodeError&) {
            continue;
        }
        // What was read is a board a code holds: it must write, and its code read back the same.
        const std::string code = BoardCode::Write(board);
        if (BoardCode::Write(BoardCode::Read(code)) != code) std::abort();
    }
    return 0;
}
