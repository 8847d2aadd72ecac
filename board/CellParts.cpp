// The names of the parts a cell makes on demand.
// SPDX-License-Identifier: MIT
#include "board/CellParts.h"

#include <array>

bool CellParts::IsPartPath(std::string_view path) {
    static constexpr std::array<std::string_view, 9> kParts = {
        "SelectGo", "CanArriveGo",      "NarrowGo",         "EnlargeGo",       "EliminateGo",
        "ShakeGo",  "HealthLabel/Pip0", "HealthLabel/Pip1", "HealthLabel/Pip2"};
    for (std::string_view part : kParts) {
        if (path == part) return true;
        if (path.size() > part.size() && path.starts_with(part) && path[part.size()] == '/') return true;
    }
    return false;
}
