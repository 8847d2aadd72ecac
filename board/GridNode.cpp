// Cell copying, text and the health rules of a jump and its undo.
// SPDX-License-Identifier: MIT
#include "board/GridNode.h"

GridNode GridNode::Copy() const {
    GridNode copy;
    copy.Position = Position;
    copy.Scale = Scale;
    copy.Status = Status;
    copy.Color = Color;
    copy.Health = Health;
    copy.Tip = Tip;
    return copy;
}

std::string GridNode::ToString() const {
    return Position.ToString() + "  " + ::ToString(Status);
}

bool GridNode::ReduceHealth(std::int32_t nValue) {
    if (Status != GridStatus::Busy) return false;
    // Computed wide so that a corrupt health near the 32-bit limit cannot overflow.
    const std::int64_t left = static_cast<std::int64_t>(Health) - nValue;
    Health = left < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(left);
    if (Health == 0) {
        Status = GridStatus::Empty;
        return true;
    }
    return false;
}

void GridNode::AddHealth(std::int32_t nValue) {
    if (Status == GridStatus::Busy) {
        const std::int64_t sum = static_cast<std::int64_t>(Health) + nValue;
        Health = sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(sum));
    } else if (Status == GridStatus::Empty) {
        Status = GridStatus::Busy;
        Health = 1;
    }
}
