// Cell placement on a board centred on its parent's origin.
// SPDX-License-Identifier: MIT
#include "board/BoardLayout.h"

#include "board/GridGraph.h"

BoardLayout::BoardLayout(std::int32_t row, std::int32_t column, float unitLength, float gap, float scale)
    : mPitch(unitLength + gap),
      mScale(scale),
      // The subtraction is done in floating point so extreme counts cannot overflow.
      mStartPos((1.0f - static_cast<float>(column)) * 0.5f * mPitch, (1.0f - static_cast<float>(row)) * 0.5f * mPitch) {}

BoardLayout BoardLayout::Of(const GridGraph& rGridGraph) {
    return {rGridGraph.Row, rGridGraph.Column, rGridGraph.UnitLength, rGridGraph.Gap, rGridGraph.Scale};
}

engine::Vec3 BoardLayout::CellLocalPosition(NodePosition nodePosition, float z) const {
    return {mStartPos.x + mPitch * static_cast<float>(nodePosition.X), mStartPos.y + mPitch * static_cast<float>(nodePosition.Y), z};
}

std::string BoardLayout::CellName(NodePosition nodePosition) {
    // Built by appending: g++ 12 warns falsely (-Wrestrict) about "literal" + std::string at -O3.
    std::string text;
    text.reserve(15); // "(100, 100)" and smaller fit in the string itself: no allocation
    text.append("(").append(std::to_string(nodePosition.X)).append(", ").append(std::to_string(nodePosition.Y)).append(")");
    return text;
}
