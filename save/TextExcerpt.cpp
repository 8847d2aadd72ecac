// Quotes the start of a text with its unprintable bytes made visible.
// SPDX-License-Identifier: MIT
#include "save/TextExcerpt.h"

#include <cstdint>

namespace Tovrin::Core {
namespace {

// The length of the well-formed UTF-8 sequence at the start of s, or 0 when there is none.
std::size_t Utf8Length(std::string_view s) {
    // Reads the first byte unchecked, so s must not be empty.
    const auto c = static_cast<unsigned char>(s[0]);
    std::size_t length;
    std::uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        cp = c & 0x07;
    } else {
        // ASCII bytes and stray continuation bytes end here too.
        return 0;
    }
    if (s.size() < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto cc = static_cast<unsigned char>(s[k]);
        if ((cc & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
        cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, surrogates and values past Unicode's end: C0 AF decodes to 0x2F,
    // below the 0x80 that two bytes need.
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

void AppendHex(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

} // namespace

std::string TextExcerpt::Quote(std::string_view text, std::size_t maxChars) {
    std::string out = "\"";
    std::size_t i = 0;
    // Counts characters read, not written: an escape such as \x1b uses up one of maxChars, as does
    // a whole multi-byte sequence.
    for (std::size_t chars = 0; i < text.size() && chars < maxChars; ++chars) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (const std::size_t n = Utf8Length(text.substr(i))) {
                out.append(text.substr(i, n));
                i += n;
            } else {
                AppendHex(out, c);
                // Skips only the bad byte, so a valid sequence right after it is still recognised.
                ++i;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F)
                AppendHex(out, c);
            else
                out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
    // Text is left over only when the limit ended the loop; the size given is the whole text's, in
    // bytes.
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

} // namespace Tovrin::Core
