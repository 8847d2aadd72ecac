// Board codes: what a code keeps of a board, the forms a pasted code may come in, and the
// refusal of every kind of bad code with its own reason.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "board/BoardCode.h"
#include "board/BoardCodeError.h"
#include "board/BoardPicture.h"

namespace {

using Kind = BoardCodeError::Kind;

// Every kind of position: no cell, empty, obstacle, hidden, pieces of health 1 to 3 and past it.
const char* const kPicture = "o x 12 -\n"
                             "3 # - 2\n"
                             ". 4 . 9999\n";

// Turns a refused read into a value the case tables can compare. A code that reads without error
// adds a failure before the fallback is returned, so a case that expects Damaged still fails the
// test. Exceptions of other types are not caught here and reach the test framework.
BoardCodeError::Kind KindOf(const std::string& code) {
    try {
        BoardCode::Read(code);
    } catch (const BoardCodeError& e) {
        return e.GetKind();
    }
    ADD_FAILURE() << code << " was read";
    return Kind::Damaged;
}

// A code in the outer form with any bytes inside, as a newer game or a made-up code has it.
std::string Envelope(std::vector<std::uint8_t> bytes) { return BoardCode::Envelope(std::move(bytes)); }

// Compares the boards through their printed pictures, which cover size, positions, statuses and
// healths in one string. The fields a picture does not show, such as gap and scale, are checked
// one by one.
TEST(BoardCode, KeepsSizeLayoutCellsAndHealthAndWritesTheSameCodeAgain) {
    GridGraph board = BoardPicture::Parse(kPicture);
    board.Gap = 0.25f;
    board.ID = 7;
    // Set so that the empty key after reading means something. Because the read board, which has
    // no key, writes the same code, the key cannot have influenced the code.
    board.RecordChessPlanKey = "boards/x.record.json";
    const std::string code = BoardCode::Write(board);
    EXPECT_EQ(code.rfind("QB", 0), 0u) << code;
    // The allowed set is the digits and capitals without I, L, O and U: 10 + 22 = 32 characters.
    // Getting npos means no character falls outside it, the mark QB included.
    EXPECT_EQ(code.find_first_not_of("0123456789ABCDEFGHJKMNPQRSTVWXYZ"), std::string::npos) << code;

    const GridGraph read = BoardCode::Read(code);
    EXPECT_EQ(BoardPicture::Print(read), BoardPicture::Print(board));
    EXPECT_EQ(read.Column, 4);
    EXPECT_EQ(read.Row, 3);
    EXPECT_FLOAT_EQ(read.Gap, 0.25f);
    EXPECT_FLOAT_EQ(read.Scale, board.Scale);
    EXPECT_TRUE(read.RecordChessPlanKey.empty()) << "a code carries no solution";
    EXPECT_EQ(BoardCode::Write(read), code);

    // The cells' order in the board does not change the code.
    std::reverse(board.gridNodes.begin(), board.gridNodes.end());
    EXPECT_EQ(BoardCode::Write(board), code);
}

TEST(BoardCode, ReadsACodeAsAPlayerMayPasteIt) {
    const std::string code = BoardCode::Write(BoardPicture::Parse(kPicture));
    std::string lower = code;
    // tolower is undefined for negative values, so the character goes through unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string broken = code;
    // The later position is filled first, so the insertion at 5 does not shift it. The line break
    // ends up between the code's original characters 9 and 10, counted from 0.
    broken.insert(10, "\n");
    broken.insert(5, "-");
    const std::string forms[] = {
        "  " + code + "\n",
        lower,
        broken,
        "https://example.org/quorbel/#board=" + code,
        "https://example.org/quorbel/#board=" + code + "&from=chat",
    };
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        // Writing the board again gives the plain form, so one comparison shows that blanks, case,
        // breaks and the link around the code had no effect on the board.
        EXPECT_EQ(BoardCode::Write(BoardCode::Read(form)), code);
    }
}

TEST(BoardCode, RefusesEveryKindOfBadCodeWithItsReason) {
    const std::string code = BoardCode::Write(BoardPicture::Parse(kPicture));
    std::string changed = code;
    // Picks A or B, whichever is not there already. Both belong to the code alphabet, so the
    // refusal comes from the check and not from a bad character.
    changed[8] = changed[8] == 'A' ? 'B' : 'A';
    std::string swapped = code;
    std::swap(swapped[6], swapped[7]);
    // Two equal neighbours would make the swap a no-op and leave a valid code. The fatal assertion
    // stops the test if a changed picture ever causes that.
    ASSERT_NE(swapped, code);
    struct Case {
        const char* what;
        std::string text;
        Kind kind;
    };
    // The expected kinds also fix the order of the checks. A long run of Q without the mark is
    // TooLong, not NotACode, so length comes before the mark; an inserted U is BadCharacter
    // although the code's length is wrong too. The Envelope cases carry a matching check, so what
    // refuses them is their content.
    const Case cases[] = {
        {"blank", " \n ", Kind::Empty},
        {"a link without its code", "https://example.org/#board=", Kind::Empty},
        {"another text", "hello there", Kind::NotACode},
        {"truncated", code.substr(0, code.size() - 3), Kind::Mistyped},
        {"one character short", code.substr(0, code.size() - 1), Kind::Mistyped},
        {"one character more", code + "0", Kind::Mistyped},
        {"a changed character", changed, Kind::Mistyped},
        {"two characters swapped", swapped, Kind::Mistyped},
        {"only the mark", "QB", Kind::Mistyped},
        {"a character no code has", code.substr(0, 6) + "U" + code.substr(6), Kind::BadCharacter},
        {"oversized", "QB" + std::string(BoardCode::kMaxChars, '0'), Kind::TooLong},
        {"oversized pasted text", std::string(1 << 20, 'Q'), Kind::TooLong},
        {"a future version", Envelope({2, 0, 1, 1, 0}), Kind::NewerVersion},
        {"version 0", Envelope({0, 0, 1, 1, 0}), Kind::Damaged},
        {"unknown flags", Envelope({1, 0x80, 1, 1, 0}), Kind::Damaged},
        {"a side past the limit", Envelope({1, 0, 0x81, 0x02, 1, 0}), Kind::Damaged},
        {"fewer cells than its size", Envelope({1, 0, 9, 9, 0}), Kind::Damaged},
        {"bytes after the board", Envelope({1, 0, 1, 1, 0x20, 7}), Kind::Damaged},
        {"a health past the limit", Envelope({1, 0, 1, 1, 0xE0, 0xFF, 0xFF, 0x03}), Kind::Damaged},
        {"a piece whose health is missing", Envelope({1, 0, 1, 1, 0xE0}), Kind::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KindOf(c.text), c.kind);
    }
    // A future version is told as such only because its check matches; the same code mistyped
    // is mistyped.
    std::string future = Envelope({2, 0, 1, 1, 0});
    // Switching between 0 and 1 always changes the character and stays within the alphabet.
    future.back() = future.back() == '0' ? '1' : '0';
    EXPECT_EQ(KindOf(future), Kind::Mistyped);
}

TEST(BoardCode, NamesTheCharacterAndTheVersionInItsMessage) {
    try {
        // Positions count from 1 in the text as pasted, leading blanks included: two blanks, then
        // Q, B, 1 and 2 fill 1 to 6, so U is character 7.
        BoardCode::Read("  QB12U4");
        // Reached only if the read succeeds; FAIL also leaves the test at once.
        FAIL();
    } catch (const BoardCodeError& e) {
        EXPECT_EQ(e.Position(), 7u);
        EXPECT_STREQ(e.what(), "board code: character 7: \"U\" is not part of a board code");
    }
    try {
        BoardCode::Read(Envelope({3, 0, 1, 1, 0}));
        FAIL();
    } catch (const BoardCodeError& e) {
        EXPECT_NE(std::string(e.what()).find("newer version of the game (code version 3; this one reads up to 1)"),
                  std::string::npos)
            << e.what();
    }
}

// Each board starts as a valid row of three cells and is then spoiled in one way, so the kind of
// error can be traced to that change.
TEST(BoardCode, RefusesBoardsACodeCannotHold) {
    GridGraph outside = BoardPicture::Parse("o o .\n");
    outside.gridNodes.push_back(outside.gridNodes.front().Copy());
    // The row has columns 0 to 2, so x = 5 is outside while y = 0 is still valid.
    outside.gridNodes.back().Position = {5, 0};
    GridGraph dead = BoardPicture::Parse("o o .\n");
    dead.gridNodes[0].Health = 0;
    GridGraph wide = BoardPicture::Parse("o o .\n");
    // 256 x 256 gives 65536 positions. The three cells still lie inside that size, so the size
    // itself is what gets refused.
    wide.Column = 256;
    wide.Row = 256;
    struct Case {
        const char* what;
        GridGraph board;
        Kind kind;
    };
    const Case cases[] = {
        {"a cell outside the size", outside, Kind::NotCodable},
        {"a piece without health", dead, Kind::NotCodable},
        {"too many positions", wide, Kind::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            BoardCode::Write(c.board);
            ADD_FAILURE() << "written";
        } catch (const BoardCodeError& e) {
            EXPECT_EQ(e.GetKind(), c.kind) << e.what();
        }
    }
}

} // namespace
