/*
 * Checks the colour parsing, channel conversion and cloning helpers. The hex tests are driven by a
 * table that holds malformed text next to valid text, because the parser does not report errors: a
 * wrong shape gives white, and a wrong digit counts as 0. The digit helper is tested on its own
 * with the same rule.
 */
#include "core/Utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tovrin::Core::Tests {
namespace {

// One text and the colour it must give, whether it is passed as a C string or as a std::string.
struct HexCase {
    const char* text;
    engine::Color expected;
};

// Divides as float, so that expected channels match the parser's results exactly and not just
// closely.
constexpr float Of255(int n) { return static_cast<float>(n) / 255.0f; }

// The shape is checked first: a '#' and 7 or 9 characters in all, or the result is white. Digits
// come second, and each bad one is 0 while its neighbour still counts: in "#aB00Cc", "aB" gives 0
// * 16 + 11 = 0x0B and "Cc" gives 12 * 16 + 0 = 0xC0. Without alpha digits, alpha is 1.
const HexCase kHexCases[] = {
    {"#FFFFFFFF", {1, 1, 1, 1}},
    {"#FFFFFF80", {1, 1, 1, Of255(128)}},
    {"#FFFFFF", {1, 1, 1, 1}},
    {"#B0E0E6", {Of255(176), Of255(224), Of255(230), 1}},
    {"#000000", {0, 0, 0, 1}},
    {"#12345678", {Of255(0x12), Of255(0x34), Of255(0x56), Of255(0x78)}},
    {"FFFFFF", {1, 1, 1, 1}},      // no '#'
    {"FFFFFFFF", {1, 1, 1, 1}},    // no '#'
    {"#FFFFFFF", {1, 1, 1, 1}},    // 8 characters in all
    {"#FFFFF", {1, 1, 1, 1}},      // 6 characters in all
    {"#FFFFFFFFF", {1, 1, 1, 1}},  // 10 characters in all
    {"", {1, 1, 1, 1}},
    {"#", {1, 1, 1, 1}},
    {"#ffffff", {0, 0, 0, 1}},  // lower-case digits read as 0
    {"#ffffff80", {0, 0, 0, Of255(128)}},
    {"#aB00Cc", {Of255(0x0B), 0, Of255(0xC0), 1}},
    {"#GGZZ!!", {0, 0, 0, 1}},
};

} // namespace

TEST(Utils, HexToColorRGB) {
    for (const HexCase& c : kHexCases) {
        SCOPED_TRACE(c.text);
        const engine::Color color = Utils::HexToColorRGB(c.text);
        EXPECT_FLOAT_EQ(color.r, c.expected.r);
        EXPECT_FLOAT_EQ(color.g, c.expected.g);
        EXPECT_FLOAT_EQ(color.b, c.expected.b);
        EXPECT_FLOAT_EQ(color.a, c.expected.a);
        EXPECT_EQ(Utils::HexToColorRGB(std::string(c.text)), color);
    }
}

TEST(Utils, HexToColorRGBOfNullIsWhite) {
    // Typed as a pointer so that the C string overload is chosen.
    const char* none = nullptr;
    EXPECT_EQ(Utils::HexToColorRGB(none), engine::Color::White());
}

TEST(Utils, Get0XValue) {
    // Includes the direct neighbours of the valid ranges: '/' and ':' around the digits, '@' and
    // 'G' around the capitals. An off-by-one in a range check would show there.
    const std::vector<std::pair<char, int>> cases = {
        {'0', 0}, {'5', 5},  {'9', 9}, {'A', 10}, {'C', 12}, {'F', 15},
        {'a', 0}, {'f', 0},  {'G', 0}, {'g', 0},  {' ', 0},  {'#', 0},
        {'/', 0}, {':', 0},  {'@', 0}, {'\0', 0},
    };
    for (const auto& [character, value] : cases) {
        EXPECT_EQ(Utils::Get0XValue(character), value) << "character code " << static_cast<int>(character);
    }
}

TEST(Utils, ToColorDividesBy255) {
    const engine::Color color = Utils::ToColor(175, 171, 152, 255);
    EXPECT_FLOAT_EQ(color.r, 175.0f / 255.0f);
    EXPECT_FLOAT_EQ(color.g, 171.0f / 255.0f);
    EXPECT_FLOAT_EQ(color.b, 152.0f / 255.0f);
    EXPECT_FLOAT_EQ(color.a, 1.0f);
    EXPECT_EQ(Utils::ToColor(0, 0, 0, 0), engine::Color::Clear());
}

TEST(Utils, DeepCloneCopiesOwnedValues) {
    std::vector<std::vector<int>> original = {{1, 2}, {3}};
    std::vector<std::vector<int>> copy = Utils::DeepClone(original);
    // Changes an inner vector, since a copy that shared its inner storage would alter the original
    // here.
    copy[0][0] = 99;
    EXPECT_EQ(original[0][0], 1);
    EXPECT_EQ(copy, (std::vector<std::vector<int>>{{99, 2}, {3}}));
}

} // namespace Tovrin::Core::Tests
