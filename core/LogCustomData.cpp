/*
 * Builds a category's line prefix by turning each colour channel into a byte, then into two
 * digits; alpha is left out.
 */
#include "core/LogCustomData.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tovrin::Core {
namespace {

// Rounding comes before clamping: 0.5 gives 128, while 1.2 gives 306 and is cut to 255.
int ToByte(float channel) {
    return static_cast<int>(std::clamp(std::lround(channel * 255.0f), 0L, 255L));
}

// Needs 0..255, or the first index leaves the digit table; 165 gives A5.
void AppendHex(std::string& out, int byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

} // namespace

LogCustomData::LogCustomData(bool bIsFilter, LogCustomEnum rType, std::string rTag, engine::Color rColor)
    : IsFilter(bIsFilter), Type(rType), Tag(std::move(rTag)), Color(rColor) {}

std::string LogCustomData::ToString() const {
    std::string text = "<color=#";
    AppendHex(text, ToByte(Color.r));
    AppendHex(text, ToByte(Color.g));
    AppendHex(text, ToByte(Color.b));
    text += ">[";
    text += Tag;
    text += "]</color>";
    return text;
}

} // namespace Tovrin::Core
