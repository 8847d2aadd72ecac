// Text picture reading and writing for solver boards.
#include "tools/solver/SolverBoard.h"

#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace quorbel::solver {

namespace {

// Converts between a text picture and a list of cells. Reading splits the text into rows of
// tokens, checks that the rows are equally long and turns each token into a cell; writing looks
// cells up by position and prints one character for each. Both directions flip the vertical axis,
// because the text starts with the top row while Y counts up from the bottom. Blank lines are
// dropped before rows are counted, so they shift neither Y nor the row numbers in errors.
std::vector<std::vector<std::string>> SplitRows(std::string_view picture) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines{std::string(picture)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::vector<std::string> row;
        std::string token;
        while (tokens >> token) row.push_back(token);
        if (!row.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

SolverBoard SolverBoard::FromPicture(std::string_view picture) {
    const auto rows = SplitRows(picture);
    if (rows.empty()) throw std::invalid_argument("board picture: no rows");
    SolverBoard board;
    board.Rows = static_cast<int>(rows.size());
    board.Columns = static_cast<int>(rows.front().size());
    std::map<std::pair<int, int>, SolverCell> byPosition;  // (X, Y) keeps column-by-column order
    for (int line = 0; line < board.Rows; ++line) {
        const auto& row = rows[line];
        if (static_cast<int>(row.size()) != board.Columns) {
            throw std::invalid_argument("board picture row " + std::to_string(line + 1) + ": " +
                                        std::to_string(row.size()) + " cells, expected " +
                                        std::to_string(board.Columns));
        }
        const int y = board.Rows - 1 - line;
        for (int x = 0; x < board.Columns; ++x) {
            const std::string& token = row[x];
            SolverCell cell{x, y, CellKind::Empty, 1};
            // A missing position stores no cell, while "." stores an Empty one; both count towards
            // the row's width.
            if (token == "-") continue;
            if (token == ".") {
                cell.Kind = CellKind::Empty;
            } else if (token == "o") {
                cell.Kind = CellKind::Piece;
            } else if (token == "x") {
                cell.Kind = CellKind::Obstacle;
            } else if (token == "#") {
                cell.Kind = CellKind::Hide;
            } else if (token.size() == 1 && token[0] >= '1' && token[0] <= '9') {
                // "1" gives the same cell as "o", so ToPicture writes it back as "o".
                cell.Kind = CellKind::Piece;
                cell.Health = token[0] - '0';
            } else {
                throw std::invalid_argument("board picture row " + std::to_string(line + 1) +
                                            ", column " + std::to_string(x + 1) +
                                            ": unknown cell \"" + token + "\"");
            }
            byPosition[{x, y}] = cell;
        }
    }
    // The map iterates by X, then Y, so a 2 by 2 board lists (0,0), (0,1), (1,0), (1,1) although
    // its top row was read first.
    for (const auto& [position, cell] : byPosition) board.Cells.push_back(cell);
    return board;
}

std::string SolverBoard::ToPicture() const {
    std::map<std::pair<int, int>, const SolverCell*> byPosition;
    // The pointers refer into Cells, which stays unchanged here. If two cells share a position,
    // the later one is printed.
    for (const auto& cell : Cells) byPosition[{cell.X, cell.Y}] = &cell;
    std::string out;
    for (int y = Rows - 1; y >= 0; --y) {
        for (int x = 0; x < Columns; ++x) {
            if (x > 0) out += ' ';
            const auto found = byPosition.find({x, y});
            if (found == byPosition.end()) {
                out += '-';
                continue;
            }
            const SolverCell& cell = *found->second;
            switch (cell.Kind) {
                case CellKind::Empty: out += '.'; break;
                case CellKind::Obstacle: out += 'x'; break;
                case CellKind::Hide: out += '#'; break;
                case CellKind::Piece:
                    if (cell.Health == 1) {
                        out += 'o';
                    } else if (cell.Health > 1 && cell.Health <= 9) {
                        out += static_cast<char>('0' + cell.Health);
                    } else {
                        // Healths below 1 or above 9 have no token; FromPicture rejects a picture
                        // holding this mark.
                        out += '?';
                    }
                    break;
            }
        }
        out += '\n';
    }
    return out;
}

// Counts cells, not health: a piece of health 3 adds one.
int SolverBoard::CountPieces() const {
    int count = 0;
    for (const auto& cell : Cells) count += cell.Kind == CellKind::Piece ? 1 : 0;
    return count;
}

}  // namespace quorbel::solver
