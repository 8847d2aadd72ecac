// Default double formatting: shortest round-trip digits, fixed or scientific by the exponent.
// SPDX-License-Identifier: MIT
#include "flow/DoubleText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

// Splits the scientific text from std::to_chars into sign, digits and decimal exponent, then lays
// them out again. The exponent picks scientific, below-one or ordinary notation.
std::string DoubleText::Default(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Shortest round-trip digits in scientific form: "-2.5e+00".
    char buf[64];
    // The longest such text, as in -2.2250738585072014e-308, has 24 characters, so the buffer
    // cannot run out.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    std::string out;
    // Taking the sign from the text, not from a comparison with zero, keeps it for negative zero.
    if (!text.empty() && text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    // atoi accepts the leading plus sign of "+00".
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    if (exponent < -4 || exponent >= 15) {
        out += digits.front();
        if (digits.size() > 1) out += '.' + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    // 0.00025 has digits "25" and exponent -4: three zeros follow the point.
    if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        return out;
    }
    // 1234.5 has exponent 3, so four digits precede the point; 1200 has only digits "12" and is
    // padded with two zeros.
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
    return out + digits.substr(0, whole) + '.' + digits.substr(whole);
}
