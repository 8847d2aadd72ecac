// A double written the way the platform's default number formatting writes it.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

class DoubleText {
public:
    DoubleText() = delete;

    // The shortest digits that read back as the same value, with no trailing zeros or point:
    // 2.0 gives "2", 2.5 gives "2.5", 0.1 gives "0.1". Exponents of -5 and below or from 15 up are
    // written in scientific form with a sign and two digits at least ("1E-05", "1.5E+20").
    // Negative zero is "-0"; the non-finite values are "NaN", "Infinity" and "-Infinity".
    static std::string Default(double value);
};
