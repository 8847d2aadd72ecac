// Reading a recorded step as a jump.
// SPDX-License-Identifier: MIT
#include "hints/TipStepMove.h"

#include <cstdlib>
#include <unordered_map>

// Finds the single jump between two boards in two passes: the first looks for the one cell that
// went from empty to busy, the second for the cell the piece left, measured from that landing. No
// answer, or a second candidate in either pass, gives nothing.
std::optional<TipStepMove> TipStepMove::Between(const std::vector<GridNode>& before,
                                                const std::vector<GridNode>& after) {
    std::unordered_map<NodePosition, const GridNode*> was;
    for (const GridNode& node : before) was[node.Position] = &node;
    const auto statusBefore = [&was](NodePosition p) {
        const auto found = was.find(p);
        // A cell missing from the earlier board gives an empty optional, which equals no status,
        // so it never passes for empty or busy.
        return found == was.end() ? std::optional<GridStatus>{} : found->second->Status;
    };
    std::optional<NodePosition> landing;
    for (const GridNode& node : after) {
        if (node.Status != GridStatus::Busy || statusBefore(node.Position) != GridStatus::Empty) continue;
        if (landing) return std::nullopt; // two pieces appeared: no single jump
        landing = node.Position;
    }
    if (!landing) return std::nullopt;
    std::optional<TipStepMove> move;
    for (const GridNode& node : after) {
        if (node.Status == GridStatus::Busy || statusBefore(node.Position) != GridStatus::Busy) continue;
        const NodePosition d = *landing - node.Position;
        // A jumped piece may have vanished too, but it lies one step from the landing and fails
        // this test. From (2,2) to (4,2), d is (2,0) and the cell jumped over is (3,2).
        const bool straight = (std::abs(d.X) == 2 && d.Y == 0) || (d.X == 0 && std::abs(d.Y) == 2);
        if (!straight) continue;
        const NodePosition over{node.Position.X + d.X / 2, node.Position.Y + d.Y / 2};
        const std::optional<GridStatus> jumped = statusBefore(over);
        if (jumped != GridStatus::Busy && jumped != GridStatus::Obstacle) continue;
        if (move) return std::nullopt; // more than one way to read it
        move = TipStepMove{node.Position, over, *landing};
    }
    return move;
}
