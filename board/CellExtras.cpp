// The names of the parts a cell makes on demand.
// SPDX-License-Identifier: MIT
#include "board/CellExtras.h"

#include <array>

bool CellExtras::IsExtraPath(std::string_view path) {
    // The pips are inside the label.
    static constexpr std::array<std::string_view, 7> kParts = {"SelectGo",    "CanArriveGo", "NarrowGo",   "EnlargeGo",
                                                               "EliminateGo", "ShakeGo",     "HealthLabel"};
    for (std::string_view part : kParts) {
        if (path == part) return true;
        if (path.size() > part.size() && path.starts_with(part) && path[part.size()] == '/') return true;
    }
    return false;
}
