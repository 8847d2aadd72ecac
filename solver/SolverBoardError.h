// The error a board is refused with by the solver, naming the cell and field at fault.
// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace quorbel::solver {

class SolverBoardError : public std::invalid_argument {
public:
    // cellIndex is the index into the board's cells, or -1 when the board as a whole is at fault;
    // field names the cell's field ("Health", "Position"), empty for the whole board.
    SolverBoardError(int cellIndex, std::string field, const std::string& reason)
        : std::invalid_argument(reason), mCellIndex(cellIndex), mField(std::move(field)) {}

    int CellIndex() const { return mCellIndex; }
    const std::string& Field() const { return mField; }

private:
    int mCellIndex;
    std::string mField;
};

}  // namespace quorbel::solver
