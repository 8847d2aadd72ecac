// Conversion between board assets and solver boards, and recording of solutions as snapshots.
// SPDX-License-Identifier: MIT
#include "solver/GridGraphConverter.h"

#include <stdexcept>

#include "board/BoardPicture.h"
#include "board/JumpRules.h"

namespace quorbel::solver {

namespace {

// Translates boards between the asset, picture and solver forms one cell at a time, keeping list
// order so that an index names the same cell in asset and solver board. Pictures are read and
// printed by way of the asset form. Recording a solution replays the jumps in sequence on copied
// cells, so each jump must be legal on the board its predecessors left. A status outside the four
// known ones throws.
CellKind KindOf(GridStatus status) {
    switch (status) {
        case GridStatus::Empty: return CellKind::Empty;
        case GridStatus::Busy: return CellKind::Piece;
        case GridStatus::Obstacle: return CellKind::Obstacle;
        case GridStatus::Hide: return CellKind::Hide;
    }
    throw std::invalid_argument("unknown cell status " + ToString(status));
}

}  // namespace

SolverBoard GridGraphConverter::ToSolverBoard(const GridGraph& rGridGraph) {
    SolverBoard board;
    board.Columns = rGridGraph.Column;
    board.Rows = rGridGraph.Row;
    board.Cells.reserve(rGridGraph.gridNodes.size());
    for (const GridNode& node : rGridGraph.gridNodes) {
        board.Cells.push_back(SolverCell{node.Position.X, node.Position.Y, KindOf(node.Status), node.Health});
    }
    return board;
}

GridGraph GridGraphConverter::ToGridGraph(const SolverBoard& board) {
    GridGraph graph;
    graph.Column = board.Columns;
    graph.Row = board.Rows;
    for (const SolverCell& cell : board.Cells) {
        GridNode node;
        node.Position = {cell.X, cell.Y};
        node.Scale = graph.Scale;
        switch (cell.Kind) {
            case CellKind::Empty: node.Status = GridStatus::Empty; break;
            case CellKind::Piece: node.Status = GridStatus::Busy; break;
            case CellKind::Obstacle: node.Status = GridStatus::Obstacle; break;
            case CellKind::Hide: node.Status = GridStatus::Hide; break;
        }
        // Cells other than pieces get health 1 whatever the solver board holds, so a round trip
        // preserves the healths of pieces only.
        node.Health = cell.Kind == CellKind::Piece ? cell.Health : 1;
        graph.gridNodes.push_back(node);
    }
    return graph;
}

RecordChess GridGraphConverter::ToRecordChess(const GridGraph& rGridGraph,
                                              const std::vector<SolverJump>& jumps) {
    std::vector<GridNode> cells;
    cells.reserve(rGridGraph.gridNodes.size());
    for (const GridNode& node : rGridGraph.gridNodes) cells.push_back(node.Copy());
    const int count = static_cast<int>(cells.size());
    // `Apply` receives only this map while `RecordStep` reads `cells`, so the map leads into that
    // vector, which must be filled before this line and not resized after it.
    const JumpRules::CellMap map = JumpRules::MapOf(cells);

    RecordChess record;
    for (const SolverJump& jump : jumps) {
        // Checked first because `operator[]` below does not test its index.
        if (jump.From < 0 || jump.From >= count || jump.Over < 0 || jump.Over >= count ||
            jump.To < 0 || jump.To >= count) {
            throw std::logic_error("recorded jump refers to a cell outside the board");
        }
        const BoardJump boardJump{cells[jump.From].Position, cells[jump.Over].Position, cells[jump.To].Position};
        try {
            JumpRules::Apply(map, boardJump);
        } catch (const std::invalid_argument& e) {
            // A forbidden jump here means the caller's solution is wrong, so the rules'
            // invalid_argument becomes a logic_error with their text kept.
            throw std::logic_error(std::string("recorded ") + e.what());
        }
        // Recorded after `Apply`, so the step shows the landed piece. Three jumps give three
        // steps, no jumps an empty record, and the starting board is not among them.
        record.recordPoints.push_back(JumpRules::RecordStep(cells, boardJump));
    }
    return record;
}

SolverBoard GridGraphConverter::FromPicture(std::string_view picture) {
    return ToSolverBoard(BoardPicture::Parse(picture));
}

std::string GridGraphConverter::ToPicture(const SolverBoard& board) {
    return BoardPicture::Print(ToGridGraph(board));
}

std::string GridGraphConverter::PositionText(const GridGraph& rGridGraph, int cellIndex) {
    // `at` throws std::out_of_range for an index outside the asset.
    return rGridGraph.gridNodes.at(cellIndex).Position.ToString();
}

}  // namespace quorbel::solver
