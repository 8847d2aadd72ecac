// Text form of a cell coordinate.
// SPDX-License-Identifier: MIT
#include "board/NodePosition.h"

std::string NodePosition::ToString() const {
    // Built by appending: g++ 12 warns falsely (-Wrestrict) about "literal" + std::string at -O3.
    std::string text;
    text.reserve(26);
    text.append("[").append(std::to_string(X)).append(", ").append(std::to_string(Y)).append("]");
    return text;
}
