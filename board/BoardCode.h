// Board codes: a short text that holds a whole board (its size, layout numbers and cells with
// their pieces' health), to share in a link or a chat message, and the reader that takes one back.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/GridGraph.h"

// A code is "QB" and then letters and digits (0-9, A-Z without I, L, O, U), which read the same
// in either case and pass through a link unchanged. They hold bytes: the code version, the
// board, and a CRC-32 of both. The outer form never changes between versions, so a mistyped
// code is always told as mistyped, and one from a newer game as newer, before the board is read.
// Version 1 holds: flags (bit 0: layout numbers follow), Column and Row (each a varint), then
// when flagged Scale, UnitLength and Gap (IEEE floats, big-endian), then 3 bits for each
// position, column by column from [0, 0] ("no cell", Empty, Obstacle, Hide, a piece of health
// 1, 2 or 3, a piece of more health), and for each piece of more health its health less 4 as a
// varint. Story words, colouring plans and recorded solutions are not part of a code.
class BoardCode {
public:
    BoardCode() = delete;

    static constexpr std::string_view kMark = "QB";
    static constexpr int kVersion = 1;
    // Longer text is refused unread; the writer refuses boards whose code would be longer.
    static constexpr std::size_t kMaxChars = 1024;
    static constexpr std::int32_t kMaxHealth = 9999;
    static constexpr std::int32_t kMaxSide = 256;
    // What a link holding a code carries it after ("https://.../#board=QB...").
    static constexpr std::string_view kLinkKey = "#board=";

    // The code of a board: its cells by position, whatever their order in the board. Throws
    // BoardCodeError (NotCodable, TooLarge) for a board a code cannot hold.
    static std::string Write(const GridGraph& rGridGraph);

    // The board a code holds, cells column by column (the shipped boards' order), each cell's
    // Scale the board's, no story words and no solution. Blanks around the code, blanks and
    // "-" inside it and a link around it (kLinkKey) are passed over. Throws BoardCodeError
    // naming what is wrong and the character it was found at.
    static GridGraph Read(std::string_view text);

    // CRC-32 (the common polynomial, reflected), as a code's check.
    static std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size);
    // The outer form around any bytes (version first): the mark, the digits and a matching check.
    // Write puts a board's bytes in it; tests and the fuzz target put bytes of their own, so
    // that the reader gets past the check to the board inside.
    static std::string Envelope(std::vector<std::uint8_t> bytes);
};
