// Landings, jumps and their undo on plain cells, and decoding recorded solution steps.
// SPDX-License-Identifier: MIT
#include "board/JumpRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// This order, +X, -X, +Y, -Y, is the order of Neighbours and Landings results and of the
// candidates tried in DecodeStep. The 64-bit element type also widens every coordinate sum made
// with these steps, so stepping off the edge of the 32-bit range cannot overflow before PositionAt
// checks it.
constexpr std::int64_t kDirections[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// A position computed in 64 bits, or nothing when it leaves the 32-bit range of positions.
std::optional<NodePosition> PositionAt(std::int64_t x, std::int64_t y) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    // The check must come before the narrowing casts. From X = 2147483647 a step of +1 gives
    // 2147483648, which is above high and yields nothing; a bare cast could not hold that value
    // and would look up an unrelated position.
    if (x < low || x > high || y < low || y > high) return std::nullopt;
    return NodePosition{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

GridNode* Find(const JumpRules::CellMap& cells, NodePosition position) {
    const auto it = cells.find(position);
    return it == cells.end() ? nullptr : it->second;
}

// Takes PositionAt's result directly, so a position outside the 32-bit range and a position
// without a cell both come back as nullptr and callers need one test.
GridNode* Find(const JumpRules::CellMap& cells, std::optional<NodePosition> position) {
    return position ? Find(cells, *position) : nullptr;
}

// What a cell holds, as the rules see it: "Empty", "Busy with health 2", "Obstacle".
std::string Describe(GridStatus status, std::int32_t health) {
    std::string text = ToString(status);
    // Health is named for pieces alone, matching SameContent, which ignores it for every other
    // status.
    if (status == GridStatus::Busy) text.append(" with health ").append(std::to_string(health));
    return text;
}

// Two empty cells with health 0 and 1 count as equal. DecodeStep depends on this, because
// JumpCells leaves the old health in the emptied start cell. Tip and colour are not compared
// either.
bool SameContent(const GridNode& a, const GridNode& b) {
    return a.Status == b.Status && (a.Status != GridStatus::Busy || a.Health == b.Health);
}

// Being noreturn, it lets Apply go on after a failed check without an else branch: the code below
// a check runs only when that check passed.
[[noreturn]] void Refuse(const BoardJump& jump, const std::string& reason) {
    throw std::invalid_argument("jump " + jump.ToString() + ": " + reason);
}

} // namespace

// The map stores pointers into the vector, so it is valid only while the vector keeps its elements
// in place; adding cells or replacing the vector calls for a new map.
JumpRules::CellMap JumpRules::MapOf(std::vector<GridNode>& cells) {
    CellMap map;
    map.reserve(cells.size());
    for (GridNode& cell : cells) {
        // emplace leaves the first cell in place and reports false for a second one at the same
        // position, which is how a duplicate is noticed.
        if (!map.emplace(cell.Position, &cell).second) {
            throw std::invalid_argument("two cells at " + cell.Position.ToString());
        }
    }
    return map;
}

std::vector<GridNode*> JumpRules::Neighbours(const GridNode& cell, const CellMap& cells) {
    std::vector<GridNode*> neighbours;
    neighbours.reserve(4);
    for (const auto& d : kDirections) {
        if (GridNode* node = Find(cells, PositionAt(cell.Position.X + d[0], cell.Position.Y + d[1]))) {
            neighbours.push_back(node);
        }
    }
    return neighbours;
}

// Does not test that a and b are two apart: for (1,2) and (3,2) it finds (2,2), but for the
// adjacent (0,0) and (1,0) the sum 1 halves to 0 and it finds a itself. Callers therefore check
// the distance first or start from a known landing.
GridNode* JumpRules::Middle(const GridNode& a, const GridNode& b, const CellMap& cells) {
    // Integer division truncates toward zero; the sums are taken in 64 bits.
    const std::int64_t x = (static_cast<std::int64_t>(a.Position.X) + b.Position.X) / 2;
    const std::int64_t y = (static_cast<std::int64_t>(a.Position.Y) + b.Position.Y) / 2;
    return Find(cells, PositionAt(x, y));
}

std::vector<GridNode*> JumpRules::Landings(const GridNode& piece, const CellMap& cells) {
    std::vector<GridNode*> landings;
    for (GridNode* neighbour : Neighbours(piece, cells)) {
        // An empty or hidden neighbour gives nothing to jump over, so that direction ends here.
        if (neighbour->Status != GridStatus::Busy && neighbour->Status != GridStatus::Obstacle) continue;
        // Mirrors the piece through the neighbour: a piece at (1,1) with a neighbour at (2,1)
        // lands on (2*2-1, 2*1-1) = (3,1). Doubling happens in 64 bits and PositionAt drops
        // results out of range.
        GridNode* landing = Find(cells, PositionAt(2 * static_cast<std::int64_t>(neighbour->Position.X) - piece.Position.X,
                                                   2 * static_cast<std::int64_t>(neighbour->Position.Y) - piece.Position.Y));
        if (landing != nullptr && landing->Status == GridStatus::Empty) landings.push_back(landing);
    }
    return landings;
}

// The three cells must be distinct objects, since each is changed in turn. The landing health is
// saved before it is overwritten, and the start cell's health is left as it was, so it can still
// be read after its status has become Empty.
JumpUndo JumpRules::JumpCells(GridNode& start, GridNode& over, GridNode& end) {
    JumpUndo undo;
    undo.Jump = {start.Position, over.Position, end.Position};
    undo.LandingHealth = end.Health;
    start.Status = GridStatus::Empty;
    undo.PieceRemoved = over.ReduceHealth(1);
    end.Status = GridStatus::Busy;
    end.Health = start.Health;
    return undo;
}

void JumpRules::UndoCells(GridNode& start, GridNode& over, GridNode& end, const JumpUndo& undo) {
    start.Status = GridStatus::Busy;
    // Must run before end.Health is restored below, because until then the landing cell holds the
    // piece's current health.
    start.Health = end.Health;
    over.AddHealth(1);
    end.Status = GridStatus::Empty;
    end.Health = undo.LandingHealth;
}

// Every check comes before JumpCells, so a refused jump leaves the board unchanged. The order
// matters too: existence first, since the later checks dereference the cells, then contents, then
// geometry.
JumpUndo JumpRules::Apply(const CellMap& cells, const BoardJump& jump) {
    GridNode* start = Find(cells, jump.From);
    GridNode* over = Find(cells, jump.Over);
    GridNode* end = Find(cells, jump.To);
    for (const auto& [node, position] : {std::pair{start, jump.From}, std::pair{over, jump.Over}, std::pair{end, jump.To}}) {
        if (node == nullptr) Refuse(jump, "the board has no cell at " + position.ToString());
    }
    if (start->Status != GridStatus::Busy) {
        Refuse(jump, "the start cell holds no piece (" + Describe(start->Status, start->Health) + ")");
    }
    if (over->Status != GridStatus::Busy && over->Status != GridStatus::Obstacle) {
        Refuse(jump, "the cell jumped over holds neither a piece nor an obstacle (" +
                         Describe(over->Status, over->Health) + ")");
    }
    if (end->Status != GridStatus::Empty) {
        Refuse(jump, "the landing cell is not empty (" + Describe(end->Status, end->Health) + ")");
    }
    // The difference of two 32-bit coordinates may need 33 bits, so it is taken in 64.
    const std::int64_t dx = static_cast<std::int64_t>(jump.To.X) - jump.From.X;
    const std::int64_t dy = static_cast<std::int64_t>(jump.To.Y) - jump.From.Y;
    const bool straight = (dy == 0 && (dx == 2 || dx == -2)) || (dx == 0 && (dy == 2 || dy == -2));
    if (!straight) Refuse(jump, "the landing cell is not two cells away in a straight line");
    // Comparing pointers is enough because the map holds one cell per position. A jump from (0,0)
    // to (2,0) must name (1,0) as the cell jumped over.
    if (Middle(*start, *end, cells) != over) Refuse(jump, "the cell jumped over is not the one between");
    return JumpCells(*start, *over, *end);
}

// Only the presence of the cells is checked, not their contents. Jumps must be taken back newest
// first, while the cells still look as the jump left them.
void JumpRules::Undo(const CellMap& cells, const JumpUndo& undo) {
    const BoardJump& jump = undo.Jump;
    GridNode* start = Find(cells, jump.From);
    GridNode* over = Find(cells, jump.Over);
    GridNode* end = Find(cells, jump.To);
    if (start == nullptr || over == nullptr || end == nullptr) {
        throw std::invalid_argument("undoing jump " + jump.ToString() + ": a cell of it is not on the board");
    }
    UndoCells(*start, *over, *end, undo);
}

// Call it after the jump has been made, as it copies the cells as they are now. Tip is set on the
// copies; the board's own cells are not touched. DecodeStep later finds the landing by the Tag set
// here.
RecordPoint JumpRules::RecordStep(const std::vector<GridNode>& cells, const BoardJump& jump) {
    RecordPoint step;
    step.gridNodes.reserve(cells.size());
    for (const GridNode& cell : cells) {
        GridNode snapshot = cell.Copy();
        snapshot.Tip = cell.Position == jump.To ? TipType::Tag : TipType::Normal;
        step.gridNodes.push_back(snapshot);
    }
    return step;
}

// Works in two stages: first the step must cover exactly the positions of `before` with one tagged
// cell, then each possible start around the landing is tried and its outcome compared with the
// step. The board itself is never changed.
BoardJump JumpRules::DecodeStep(const CellMap& before, const RecordPoint& step) {
    const std::string prefix = "recorded step: ";
    // The step holds the whole board, each cell once.
    std::unordered_map<NodePosition, const GridNode*> shown;
    const GridNode* tagged = nullptr;
    for (const GridNode& cell : step.gridNodes) {
        if (!before.contains(cell.Position)) {
            throw std::invalid_argument(prefix + "it has a cell at " + cell.Position.ToString() + ", the board has none");
        }
        if (!shown.emplace(cell.Position, &cell).second) {
            throw std::invalid_argument(prefix + "it holds the cell at " + cell.Position.ToString() + " twice");
        }
        if (cell.Tip != TipType::Tag) continue;
        if (tagged != nullptr) {
            throw std::invalid_argument(prefix + "it tags two cells, " + tagged->Position.ToString() + " and " +
                                        cell.Position.ToString());
        }
        tagged = &cell;
    }
    // All shown cells are known to be on the board and distinct, so equal sizes mean equal sets of
    // positions. The search below only finds a missing one to name.
    if (shown.size() != before.size()) {
        for (const auto& [position, cell] : before) {
            if (!shown.contains(position)) {
                throw std::invalid_argument(prefix + "it lacks the cell at " + position.ToString());
            }
        }
    }
    if (tagged == nullptr) throw std::invalid_argument(prefix + "it tags no cell as the landed piece");

    // Cannot be nullptr: the tagged position passed the contains check above.
    GridNode* landing = Find(before, tagged->Position);
    std::string mismatches;
    std::optional<BoardJump> found;
    for (const auto& d : kDirections) {
        // A jump covers two cells, so for a landing at (3,1) the direction (1,0) looks for a piece
        // at (5,1).
        GridNode* start = Find(before, PositionAt(landing->Position.X + 2 * d[0], landing->Position.Y + 2 * d[1]));
        if (start == nullptr || start->Status != GridStatus::Busy) continue;
        const auto landings = Landings(*start, before);
        // Landings confirms that the tagged cell is empty in `before` and that something lies
        // between, which also means Middle below finds a cell.
        if (std::find(landings.begin(), landings.end(), landing) == landings.end()) continue;
        GridNode* over = Middle(*start, *landing, before);
        // The jump made on copies of its three cells; every other cell must be unchanged.
        GridNode from = *start;
        GridNode middle = *over;
        GridNode to = *landing;
        JumpCells(from, middle, to);
        const BoardJump jump{start->Position, over->Position, landing->Position};
        std::string mismatch;
        for (const auto& [position, cell] : before) {
            const GridNode& expected = position == jump.From ? from : position == jump.Over ? middle : position == jump.To ? to : *cell;
            // at() finds each position, since the checks above matched both sets of cells.
            const GridNode& actual = *shown.at(position);
            if (!SameContent(expected, actual)) {
                mismatch = "leaves " + position.ToString() + " " + Describe(expected.Status, expected.Health) +
                           ", the step shows " + Describe(actual.Status, actual.Health);
                break;
            }
        }
        if (!mismatch.empty()) {
            // Each failed candidate adds its first difference, so the final error can explain
            // every jump that was possible but did not fit.
            mismatches.append(mismatches.empty() ? "" : "; ").append(jump.ToString()).append(" ").append(mismatch);
            continue;
        }
        if (found) {
            throw std::invalid_argument(prefix + "both " + found->ToString() + " and " + jump.ToString() + " give it");
        }
        found = jump;
    }
    if (found) return *found;
    // No recorded mismatch means no candidate got as far as the comparison: no piece could reach
    // the tagged cell at all.
    if (mismatches.empty()) {
        throw std::invalid_argument(prefix + "no piece can jump onto the tagged cell " + landing->Position.ToString());
    }
    throw std::invalid_argument(prefix + "no jump onto the tagged cell " + landing->Position.ToString() +
                                " gives it: " + mismatches);
}
