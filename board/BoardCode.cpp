// Writing boards as codes and reading them back, bounded and checked before anything is built.
// SPDX-License-Identifier: MIT
#include "board/BoardCode.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "board/BoardCodeError.h"
#include "board/BoardFieldRules.h"
#include "board/BoardLimits.h"

namespace {

using Kind = BoardCodeError::Kind;

// A digit's index in this string is its 5-bit value. I, L, O and U are left out; DigitValue maps
// the first three to look-alikes and refuses U.
constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Must match the four bytes Envelope appends, since Read cuts this many off the end before
// checking them.
constexpr std::size_t kCheckBytes = 4;
constexpr std::uint8_t kFlagLayout = 1;
// A link or a pasted message may be longer than the code itself, but not by more than this.
constexpr std::size_t kMaxTextChars = BoardCode::kMaxChars + 1024;

// Symbols of one position.
enum Symbol : std::uint8_t {
    // No cell at this position, unlike kEmpty, which is a cell whose status is Empty. Being 0, it
    // also marks a position as not yet taken in Write.
    kNone = 0,
    kEmpty = 1,
    kObstacle = 2,
    kHide = 3,
    kPiece1 = 4, // kPiece1 + h - 1 for health h up to 3
    // The symbol says only that the health is 4 or more; the amount follows after all symbols as a
    // varint of health minus 4.
    kPieceMore = 7,
};
// The eight symbols use up all values of three bits, so another one would need wider symbols and a
// new code version.
constexpr int kSymbolBits = 3;

// Case is folded first, so the look-alike rules cover small letters as well: 'l' becomes 'L' and
// then 1. Returns -1 for a character that is no digit.
int DigitValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Read as the digits they look like.
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    const std::size_t at = kDigits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Low seven bits go first, and the high bit says that more follow. 300 becomes 0xAC 0x02: its low
// bits 0x2C with the mark, then 300 >> 7 = 2.
void PutVarint(std::vector<std::uint8_t>& out, std::uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

// Writes the float's bit pattern high byte first, so the value survives exactly and the bytes do
// not depend on the machine's byte order.
void PutFloat(std::vector<std::uint8_t>& out, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// Reads the body of a version 1 code; every read is checked against what is left.
class BodyReader {
public:
    // Borrows the bytes without copying them, so the buffer must outlive the reader.
    BodyReader(const std::uint8_t* bytes, std::size_t size) : mBytes(bytes), mSize(size) {}

    std::uint8_t Byte(const char* what) {
        if (mAt >= mSize) Damaged(std::string("it ends before its ") + what);
        return mBytes[mAt++];
    }
    std::uint32_t Varint(const char* what, std::uint32_t most) {
        std::uint32_t value = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t b = Byte(what);
            // The fifth byte has room for four bits of a 32-bit value. Anything above them, the
            // continuation mark included, is refused, which also ends the loop after five bytes at
            // the latest.
            if (shift >= 28 && (b >> (32 - shift)) != 0) Damaged(std::string("its ") + what + " is out of range");
            value |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        // The caller's limit is applied before the value is used, so sizes read from a code are
        // bounded before memory is taken for them.
        if (value > most) Damaged(std::string("its ") + what + " " + std::to_string(value) + " is past " + std::to_string(most));
        return value;
    }
    float Float(const char* what) {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = (bits << 8) | Byte(what);
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // `count` symbols of kSymbolBits each, packed from the high bit; the last byte's spare bits are 0.
    std::vector<std::uint8_t> Symbols(std::size_t count) {
        // Rounds up to whole bytes: 3 positions take 9 bits, so 2 bytes with 7 spare bits.
        const std::size_t bytes = (count * kSymbolBits + 7) / 8;
        // Compared before the vector is allocated. mAt does not pass mSize, so the subtraction
        // cannot wrap.
        if (bytes > mSize - mAt) Damaged("it is shorter than its board's " + std::to_string(count) + " positions need");
        std::vector<std::uint8_t> symbols(count);
        std::size_t bit = 0;
        for (std::size_t i = 0; i < count; ++i) {
            std::uint8_t s = 0;
            for (int k = 0; k < kSymbolBits; ++k, ++bit)
                s = static_cast<std::uint8_t>((s << 1) | ((mBytes[mAt + bit / 8] >> (7 - bit % 8)) & 1));
            symbols[i] = s;
        }
        // Spare bits must be 0 as Write leaves them, so one board cannot be spelled in several
        // ways by varying them.
        for (; bit % 8 != 0; ++bit)
            if ((mBytes[mAt + bit / 8] >> (7 - bit % 8)) & 1) Damaged("the spare bits after its cells are not 0");
        mAt += bytes;
        return symbols;
    }
    void End() const {
        if (mAt != mSize) Damaged(std::to_string(mSize - mAt) + " bytes follow its board");
    }
    // Static, so that Read can also use it for faults found before a reader exists. It is meant
    // for text whose check matched, where mistyping is an unlikely cause.
    [[noreturn]] static void Damaged(const std::string& reason) {
        throw BoardCodeError(Kind::Damaged, 0, "the code's check matches but it holds no board: " + reason);
    }

private:
    const std::uint8_t* mBytes;
    std::size_t mSize;
    std::size_t mAt = 0;
};

// The code's text once a link and blanks around it are taken away, and where it began.
std::string_view CodeText(std::string_view text, std::size_t& offset) {
    offset = 0;
    // The offset counts what is cut from the front, so that errors can point into the text as the
    // user pasted it. Cuts at the end do not move it.
    if (const std::size_t at = text.find(BoardCode::kLinkKey); at != std::string_view::npos) {
        offset = at + BoardCode::kLinkKey.size();
        text.remove_prefix(offset);
        // A link may carry more after the code.
        if (const std::size_t end = text.find_first_of("&#"); end != std::string_view::npos) text = text.substr(0, end);
    }
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
        ++offset;
    }
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

// Bitwise CRC-32, low bit first. The inner step avoids a branch: 0u - (crc & 1u) is all ones when
// the low bit is set and 0 otherwise, so the polynomial is applied just when a 1 is shifted out.
std::uint32_t BoardCode::Crc32(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Takes the bytes by value because the check is appended to them. The check covers the version
// byte and body, not the mark in front.
std::string BoardCode::Envelope(std::vector<std::uint8_t> bytes) {
    const std::uint32_t check = Crc32(bytes.data(), bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(check >> shift));
    std::string code(kMark);
    std::uint32_t buffer = 0;
    int held = 0;
    for (const std::uint8_t b : bytes) {
        buffer = (buffer << 8) | b;
        held += 8;
        // Each byte adds 8 bits and each digit takes 5, so 5 bytes give exactly 8 digits. Bits
        // already used drift out of the top of the buffer, and the mask ignores them.
        while (held >= 5) {
            held -= 5;
            code += kDigits[(buffer >> held) & 31];
        }
    }
    // The remaining bits are moved to the top of a last digit and padded with zeros, which Read
    // tests for.
    if (held > 0) code += kDigits[(buffer << (5 - held)) & 31];
    return code;
}

std::string BoardCode::Write(const GridGraph& rGridGraph) {
    const GridGraph& g = rGridGraph;
    auto refuse = [](const std::string& reason) { throw BoardCodeError(Kind::NotCodable, 0, reason); };
    // Done first, as the sides are multiplied and cast to unsigned below. A side of 0 is accepted
    // and gives a board without positions.
    if (g.Column < 0 || g.Row < 0 || g.Column > kMaxSide || g.Row > kMaxSide)
        refuse("a side of " + std::to_string(g.Column) + " x " + std::to_string(g.Row) + " is past " +
               std::to_string(kMaxSide));
    for (const float value : {g.Scale, g.UnitLength, g.Gap})
        if (BoardFieldRules::Number(value, true, [&] { return std::to_string(value); }))
            refuse("a layout number (" + std::to_string(value) + ") is negative or not finite");

    const std::size_t positions = static_cast<std::size_t>(g.Column) * static_cast<std::size_t>(g.Row);
    std::vector<std::uint8_t> symbols(positions, kNone);
    // Health values must follow in position order because Read matches them to cells that way. The
    // map sorts them, so gridNodes may come in any order.
    std::map<std::size_t, std::int32_t> moreHealth; // by position index, in code order
    for (const GridNode& node : g.gridNodes) {
        const NodePosition p = node.Position;
        if (p.X < 0 || p.Y < 0 || p.X >= g.Column || p.Y >= g.Row)
            refuse("cell " + p.ToString() + " lies outside the board's " + std::to_string(g.Column) + " x " +
                   std::to_string(g.Row));
        // Positions run down one column after another. With 3 rows, X = 2, Y = 1 gives 2 * 3 + 1 =
        // 7; Read gets back 7 / 3 = 2 and 7 % 3 = 1.
        const std::size_t at = static_cast<std::size_t>(p.X) * static_cast<std::size_t>(g.Row) + static_cast<std::size_t>(p.Y);
        if (symbols[at] != kNone) refuse("two cells at " + p.ToString());
        switch (node.Status) {
        case GridStatus::Empty: symbols[at] = kEmpty; break;
        case GridStatus::Obstacle: symbols[at] = kObstacle; break;
        case GridStatus::Hide: symbols[at] = kHide; break;
        case GridStatus::Busy:
            // Health is checked for busy cells alone, since it is not stored for the others; Read
            // gives those a health of 1.
            if (node.Health < 1 || node.Health > kMaxHealth)
                refuse("the piece at " + p.ToString() + " has health " + std::to_string(node.Health) + ", not 1 to " +
                       std::to_string(kMaxHealth));
            if (node.Health <= 3) {
                symbols[at] = static_cast<std::uint8_t>(kPiece1 + node.Health - 1);
            } else {
                symbols[at] = kPieceMore;
                moreHealth[at] = node.Health;
            }
            break;
        default: refuse("cell " + p.ToString() + " has no known status");
        }
    }

    std::vector<std::uint8_t> bytes;
    bytes.push_back(static_cast<std::uint8_t>(kVersion));
    const GridGraph defaults;
    // Layout numbers equal to GridGraph's defaults are left out, and Read then keeps the defaults
    // of its own new GridGraph. Changing those defaults would change how codes without this flag
    // look when read.
    const bool layout = g.Scale != defaults.Scale || g.UnitLength != defaults.UnitLength || g.Gap != defaults.Gap;
    bytes.push_back(layout ? kFlagLayout : 0);
    PutVarint(bytes, static_cast<std::uint32_t>(g.Column));
    PutVarint(bytes, static_cast<std::uint32_t>(g.Row));
    if (layout) {
        PutFloat(bytes, g.Scale);
        PutFloat(bytes, g.UnitLength);
        PutFloat(bytes, g.Gap);
    }
    // Bounded before packing: a board past the code's length would still take its memory here.
    if ((positions * kSymbolBits + 7) / 8 > kMaxChars)
        throw BoardCodeError(Kind::TooLarge, 0, "a board of " + std::to_string(positions) + " positions is too large for a code");
    const std::size_t first = bytes.size();
    bytes.resize(first + (positions * kSymbolBits + 7) / 8, 0);
    // Bits are set from the high end of each byte, the order BodyReader::Symbols expects. kHide
    // (binary 011) at position 1 covers bits 3 to 5 and sets bits 4 and 5, adding 0x0C to the
    // first byte.
    for (std::size_t i = 0; i < positions; ++i)
        for (int k = 0; k < kSymbolBits; ++k)
            if ((symbols[i] >> (kSymbolBits - 1 - k)) & 1) {
                const std::size_t bit = i * kSymbolBits + static_cast<std::size_t>(k);
                bytes[first + bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
            }
    for (const auto& [at, health] : moreHealth) PutVarint(bytes, static_cast<std::uint32_t>(health - 4));
    const std::string code = Envelope(std::move(bytes));
    // The earlier bound covered the packed symbols alone. The header, health values, check and the
    // growth from 8-bit bytes to 5-bit digits are counted here.
    if (code.size() > kMaxChars)
        throw BoardCodeError(Kind::TooLarge, 0, "its code would take " + std::to_string(code.size()) +
                                                    " characters, more than " + std::to_string(kMaxChars));
    return code;
}

GridGraph BoardCode::Read(std::string_view text) {
    // Limits the raw text before it is searched. The stricter limit below applies once link and
    // blanks are cut away.
    if (text.size() > kMaxTextChars)
        throw BoardCodeError(Kind::TooLong, 0, "the text is " + std::to_string(text.size()) +
                                                   " characters long, far more than a code (at most " +
                                                   std::to_string(kMaxChars) + ")");
    std::size_t offset = 0;
    const std::string_view code = CodeText(text, offset);
    if (code.empty()) throw BoardCodeError(Kind::Empty, 0, "there is no code");
    if (code.size() > kMaxChars)
        throw BoardCodeError(Kind::TooLong, 0, "it is " + std::to_string(code.size()) + " characters long, at most " +
                                                   std::to_string(kMaxChars));
    const bool marked = code.size() >= kMark.size() && (code[0] == 'Q' || code[0] == 'q') && (code[1] == 'B' || code[1] == 'b');
    // Positions in errors count from 1 and include what CodeText removed from the front.
    if (!marked)
        throw BoardCodeError(Kind::NotACode, offset + 1, "a board code starts with \"" + std::string(kMark) + "\"");

    // The digits to bytes, 5 bits each.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(code.size() * 5 / 8 + 1);
    std::uint32_t buffer = 0;
    int held = 0;
    std::size_t digits = 0;
    for (std::size_t i = kMark.size(); i < code.size(); ++i) {
        const char c = code[i];
        // Blanks and hyphens inside the code are skipped, so a wrapped or grouped code still
        // reads, though they count towards the length limit above.
        if (IsBlank(c) || c == '-') continue;
        const int value = DigitValue(c);
        if (value < 0) {
            const bool printable = static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
            throw BoardCodeError(Kind::BadCharacter, offset + i + 1,
                                 printable ? std::string("\"") + c + "\" is not part of a board code"
                                           : "a character that is not part of a board code");
        }
        ++digits;
        buffer = (buffer << 5) | static_cast<std::uint32_t>(value);
        held += 5;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> held));
        }
        // Keeps just the bits not yet turned into a byte, so that after the last digit the buffer
        // holds the padding and nothing else.
        buffer &= (1u << held) - 1;
    }
    // A writer pads the last digit with fewer than 5 zero bits; anything else lost or gained digits.
    const std::string mistyped = "it is mistyped or incomplete (its check does not match)";
    // Two digits carry 10 bits: one byte and 2 padding bits, which must be 0. Five or more left
    // over would mean a digit that adds nothing. The size test guarantees a version byte ahead of
    // the check, so body is at least 1.
    if (held >= 5 || buffer != 0 || bytes.size() < 1 + kCheckBytes || digits == 0)
        throw BoardCodeError(Kind::Mistyped, 0, mistyped);
    const std::size_t body = bytes.size() - kCheckBytes;
    std::uint32_t stored = 0;
    for (std::size_t i = body; i < bytes.size(); ++i) stored = (stored << 8) | bytes[i];
    if (Crc32(bytes.data(), body) != stored) throw BoardCodeError(Kind::Mistyped, 0, mistyped);

    const int version = bytes[0];
    // Tested after the check, so a typing error in the version digits is reported as mistyped and
    // not as a newer game.
    if (version > kVersion)
        throw BoardCodeError(Kind::NewerVersion, 0, "it was made by a newer version of the game (code version " +
                                                        std::to_string(version) + "; this one reads up to " +
                                                        std::to_string(kVersion) + ")");
    if (version < 1) BodyReader::Damaged("version 0");

    // Skips the version byte and stops before the check, so reads cannot run into the check bytes.
    BodyReader in(bytes.data() + 1, body - 1);
    const std::uint8_t flags = in.Byte("flags");
    // An unknown flag may announce fields this reader cannot place, so it refuses the code instead
    // of misreading what follows.
    if ((flags & ~kFlagLayout) != 0) BodyReader::Damaged("unknown flags");
    GridGraph g;
    g.ID = 0;
    g.Column = static_cast<std::int32_t>(in.Varint("column count", static_cast<std::uint32_t>(kMaxSide)));
    g.Row = static_cast<std::int32_t>(in.Varint("row count", static_cast<std::uint32_t>(kMaxSide)));
    if (flags & kFlagLayout) {
        g.Scale = in.Float("scale");
        g.UnitLength = in.Float("unit length");
        g.Gap = in.Float("gap");
        // Write refuses the same values. The callback returns an empty string because the message
        // here does not use the number's text.
        for (const float value : {g.Scale, g.UnitLength, g.Gap})
            if (BoardFieldRules::Number(value, true, [] { return std::string(); }))
                BodyReader::Damaged("a layout number is negative or not finite");
    }
    const std::size_t positions = static_cast<std::size_t>(g.Column) * static_cast<std::size_t>(g.Row);
    const std::vector<std::uint8_t> symbols = in.Symbols(positions);
    std::size_t cells = 0;
    for (const std::uint8_t s : symbols) cells += s != kNone;
    // Symbols are counted before the nodes are reserved, so the cell limit is enforced ahead of
    // that allocation.
    if (cells > BoardLimits::kMaxCells) BodyReader::Damaged(std::to_string(cells) + " cells is more than a board holds");
    g.gridNodes.reserve(cells);
    g.RandomWords.clear();
    // A board with 0 rows has 0 positions, so the divisions by Row below are not reached.
    for (std::size_t i = 0; i < positions; ++i) {
        if (symbols[i] == kNone) continue;
        GridNode node;
        node.Position = {static_cast<std::int32_t>(i / static_cast<std::size_t>(g.Row)),
                         static_cast<std::int32_t>(i % static_cast<std::size_t>(g.Row))};
        // Codes carry no scale per cell, so each cell takes the board's.
        node.Scale = g.Scale;
        node.Health = 1;
        switch (symbols[i]) {
        case kEmpty: node.Status = GridStatus::Empty; break;
        case kObstacle: node.Status = GridStatus::Obstacle; break;
        case kHide: node.Status = GridStatus::Hide; break;
        case kPieceMore:
            node.Status = GridStatus::Busy;
            node.Health = 0; // read after the cells
            break;
        // Three-bit symbols leave just 4, 5 and 6 for this case, giving health 1, 2 and 3.
        default:
            node.Status = GridStatus::Busy;
            node.Health = symbols[i] - kPiece1 + 1;
            break;
        }
        g.gridNodes.push_back(node);
    }
    // The nodes were added in position order, the order in which Write stored the health values.
    // Health 0 marks the waiting ones without confusion, as the other busy cells already have 1 to
    // 3. A stored 0 becomes health 4.
    for (GridNode& node : g.gridNodes)
        if (node.Status == GridStatus::Busy && node.Health == 0)
            node.Health = static_cast<std::int32_t>(in.Varint("health", static_cast<std::uint32_t>(kMaxHealth - 4))) + 4;
    // Bytes left over mean the body was not read as it was written, so the board is refused even
    // though each field passed.
    in.End();
    return g;
}
