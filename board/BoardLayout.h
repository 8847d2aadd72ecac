// The board layout formula: where each cell of a board sits in its parent's local space,
// centred on the parent's origin, and how its scene object is scaled and named.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "board/NodePosition.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

class GridGraph;

class BoardLayout {
public:
    BoardLayout(std::int32_t row, std::int32_t column, float unitLength, float gap, float scale);
    static BoardLayout Of(const GridGraph& rGridGraph);

    // UnitLength + Gap: the distance between neighbouring cell centres.
    float Pitch() const { return mPitch; }
    // The centre of the cell (0, 0): ((1 - Column) * 0.5 * pitch, (1 - Row) * 0.5 * pitch).
    engine::Vec2 StartPos() const { return mStartPos; }
    // The local position of the cell at nodePosition, keeping the z its scene object already has.
    engine::Vec3 CellLocalPosition(NodePosition nodePosition, float z = 0.0f) const;
    // Every cell's scene object gets the board's uniform scale, not the cell's own.
    engine::Vec3 CellLocalScale() const { return {mScale, mScale, mScale}; }

    // The scene-object name of a cell: "(X, Y)", e.g. "(2, 3)".
    static std::string CellName(NodePosition nodePosition);

private:
    float mPitch;
    float mScale;
    engine::Vec2 mStartPos;
};
