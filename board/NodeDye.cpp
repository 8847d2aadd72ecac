// Colouring-plan entry copies and the colour of each plan.
// SPDX-License-Identifier: MIT
#include "board/NodeDye.h"

// Copy relies on this method, so a field added to the class must be written here too, or copies
// keep its default.
void NodeDye::CopyToValue(NodeDye& nodeDye) const {
    nodeDye.Position = Position;
    nodeDye.DyePlanType = DyePlanType;
}

NodeDye NodeDye::Copy() const {
    NodeDye copy;
    CopyToValue(copy);
    return copy;
}

engine::Color NodeDye::DyePlanColor(DyePlan plan) {
    switch (plan) {
    case DyePlan::Plan1: return {1.0f, 0.8f, 0.0f, 1.0f};
    case DyePlan::Plan2: return {0.96862745f, 0.49803922f, 0.0f, 1.0f};
    case DyePlan::Plan3: return {0.85490197f, 0.5686275f, 0.0f, 1.0f};
    case DyePlan::Plan4: return {0.9019608f, 0.74509805f, 0.5411765f, 1.0f};
    case DyePlan::Default: break;
    }
    // Green is 215 / 255 = 0.84313726, with red full and blue zero. Default breaks out of the
    // switch to reach this.
    return {1.0f, 0.84313726f, 0.0f, 1.0f};
}
