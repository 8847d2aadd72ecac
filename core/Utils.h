// Colour helpers and a value copy.
// SPDX-License-Identifier: MIT
#pragma once

#include <concepts>
#include <string_view>

#include "engine/Color.h"

namespace Tovrin::Core {

class Utils {
public:
    Utils() = delete;

    // "#RRGGBB" or "#RRGGBBAA" with upper-case hexadecimal digits (alpha 255 when absent), each
    // channel divided by 255. Null text, text without the leading '#', or a length (with the
    // '#') other than 7 or 9 gives opaque white. A character that is not 0-9 or A-F counts as 0,
    // so lower-case digits read as 0. Never throws.
    static engine::Color HexToColorRGB(std::string_view hexFormat);
    static engine::Color HexToColorRGB(const char* hexFormat);

    // '0'-'9' give 0-9, 'A'-'F' give 10-15, anything else (lower case included) gives 0.
    static int Get0XValue(char rChar);

    // Each of the four integers divided by 255.
    static engine::Color ToColor(int r, int g, int b, int a);

    // A deep copy: in C++ a value type's copy constructor copies what it owns, so the copy is
    // made through it. A type that holds pointers to shared objects copies the pointers, not
    // the objects: give such a type a copy constructor that copies deeply.
    template <std::copy_constructible T>
    static T DeepClone(const T& rObject) {
        return T(rObject);
    }
};

} // namespace Tovrin::Core
