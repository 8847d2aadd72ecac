// The parts a cell shows only now and then (its two markers, its effect pictures, its health
// label and pips), made under the cell the first time they are shown, so a cell at rest carries
// only its square, and a piece its label and pips.
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace engine {
class GameObject;
} // namespace engine

class GridNodeGO;

class CellExtras {
public:
    enum class Extra { Select, CanArrive, Narrow, Enlarge, Eliminate, Shake, Label, Pip0, Pip1, Pip2 };

    virtual ~CellExtras() = default;

    // Makes the part under the cell, with its names, place among its siblings and look as
    // authored, and hands it to the cell's components; returns the part's top object.
    virtual engine::GameObject* Make(Extra extra, GridNodeGO& cell) const = 0;

    // Whether a path below a cell ("SelectGo", "EliminateGo/Effect", "HealthLabel") names
    // a part made on demand, or an object inside one: until it is made, it is not shown.
    static bool IsExtraPath(std::string_view path);
};
