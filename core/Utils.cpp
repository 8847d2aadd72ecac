/*
 * Turns "#"-prefixed colour text into a float colour. The text's shape is checked first, then each
 * two-digit pair is read through Get0XValue and the four channels go to ToColor for scaling.
 */
#include "core/Utils.h"

namespace Tovrin::Core {

engine::Color Utils::HexToColorRGB(std::string_view hexFormat) {
    if (hexFormat.empty() || hexFormat.front() != '#' || (hexFormat.size() != 7 && hexFormat.size() != 9)) {
        return engine::Color::White();
    }
    const std::string_view digits = hexFormat.substr(1);
    const auto pairAt = [digits](std::size_t position) {
        // The first digit of a pair weighs 16: "80" gives 16 * 8 + 0 = 128.
        return 16 * Get0XValue(digits[position]) + Get0XValue(digits[position + 1]);
    };
    // The '#' is gone by now, so eight digits mean a fourth pair.
    const int alpha = digits.size() == 8 ? pairAt(6) : 255;
    return ToColor(pairAt(0), pairAt(2), pairAt(4), alpha);
}

engine::Color Utils::HexToColorRGB(const char* hexFormat) {
    return hexFormat != nullptr ? HexToColorRGB(std::string_view(hexFormat)) : engine::Color::White();
}

int Utils::Get0XValue(char rChar) {
    if (rChar >= '0' && rChar <= '9') {
        return rChar - '0';
    }
    if (rChar >= 'A' && rChar <= 'F') {
        return rChar - 'A' + 10;
    }
    return 0;
}

engine::Color Utils::ToColor(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

} // namespace Tovrin::Core
