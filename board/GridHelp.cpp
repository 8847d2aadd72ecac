// Cell colours by status and by colouring plan.
// SPDX-License-Identifier: MIT
#include "board/GridHelp.h"

#include "board/GridNode.h"
#include "board/GridNodeGO.h"

namespace {
constexpr engine::Color kEmptyGrey{0.5568628f, 0.5568628f, 0.5568628f, 1.0f};
constexpr engine::Color kBusyGold{1.0f, 0.84313726f, 0.0f, 1.0f};
constexpr engine::Color kObstacleRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kOtherWhite{1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

engine::Color GridHelp::GetColorByGridNode(const GridNode& rGridNode) {
    switch (rGridNode.Status) {
    case GridStatus::Empty: return kEmptyGrey;
    case GridStatus::Busy: return kBusyGold;
    case GridStatus::Obstacle: return kObstacleRed;
    // Hide ends up here; GridNodeGO::Reload switches the picture off for such a cell.
    default: return kOtherWhite;
    }
}

// GridNodeGO::Reload asks this separately because it draws an unplanned cell in plain white, not
// in the status colour that GetColorByGridNodeGO would fall back to.
bool GridHelp::HasPlanColor(const GridNodeGO& rGridNodeGO) {
    const GridNode* node = rGridNodeGO.NodeData;
    if (node == nullptr || node->Status != GridStatus::Busy || !node->UseDyePlan) return false;
    const auto dye = rGridNodeGO.NodeDye();
    if (!dye) return false;
    // Compared as a number, so Default (0) and a value outside the enum, such as 5, both count as
    // no plan.
    const auto plan = static_cast<std::int32_t>(dye->DyePlanType);
    return plan >= 1 && plan <= 4;
}

engine::Color GridHelp::GetColorByGridNodeGO(const GridNodeGO& rGridNodeGO) {
    // HasPlanColor has already found an entry, so NodeDye() can be dereferenced here without
    // another check. It also returns false for missing NodeData, which the next line handles.
    if (HasPlanColor(rGridNodeGO)) return NodeDye::DyePlanColor(rGridNodeGO.NodeDye()->DyePlanType);
    if (rGridNodeGO.NodeData == nullptr) return kOtherWhite;
    return GetColorByGridNode(*rGridNodeGO.NodeData);
}
