// Reading and writing board pictures.
// SPDX-License-Identifier: MIT
#include "board/BoardPicture.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>
#include <utility>

#include "board/BoardPictureError.h"

namespace {

// Turns a text picture into a board and back. Parse splits the text into lines and blank-separated
// tokens, lets the first non-blank row fix the width, and reads each token into a node; Print
// indexes the nodes by position and writes one token for each place. Both sort cells through a map
// keyed by (X, Y), and both flip the rows, since the text starts at the top while Y grows upwards.
// A token carries its column along so that errors can point into the text.
struct Token {
    std::string_view Text;
    int Column = 0; // of its first character, from 1
};

// '\n' is missing because Parse has already split on it; '\r' counts as blank, so files with CRLF
// line ends read the same.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::vector<Token> Tokens(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        tokens.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
    }
    return tokens;
}

// The cell a token draws; false for "-" (no cell). Throws for an unknown token.
bool ReadCell(const Token& token, int line, GridNode& node) {
    const std::string_view text = token.Text;
    // Set before the token is examined, so cells other than numbered pieces keep health 1.
    node.Health = 1;
    if (text == "-") return false;
    if (text == ".") {
        node.Status = GridStatus::Empty;
    } else if (text == "o") {
        node.Status = GridStatus::Busy;
    } else if (text == "x") {
        node.Status = GridStatus::Obstacle;
    } else if (text == "#") {
        node.Status = GridStatus::Hide;
    } else if (text[0] >= '1' && text[0] <= '9') {
        std::int32_t health = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), health);
        // Tested before the leftover characters, because from_chars moves end past all the digits
        // even when the number does not fit.
        if (error == std::errc::result_out_of_range) {
            throw BoardPictureError(line, token.Column, "health " + std::string(text) + " is too large");
        }
        if (end != text.data() + text.size()) {
            // Points at the first character that is not a digit: "12a" starting in column 5 is
            // reported at column 7.
            const int at = token.Column + static_cast<int>(end - text.data());
            throw BoardPictureError(line, at, "unknown cell \"" + std::string(text) + "\"");
        }
        // Health 1 has a single spelling, "o", which is also what CellToken writes.
        if (health == 1) throw BoardPictureError(line, token.Column, "unknown cell \"1\" (a piece of health 1 is \"o\")");
        node.Status = GridStatus::Busy;
        node.Health = health;
    } else {
        std::string reason = "unknown cell \"" + std::string(text) + "\"";
        // A valid cell with more text stuck to it, such as "ox" in column 3, is reported at column
        // 4, where the blank should have been. A lone "-" has already returned above.
        if (text.size() > 1 && (text[0] == '.' || text[0] == 'o' || text[0] == 'x' || text[0] == '#' || text[0] == '-')) {
            reason += " (cells are separated by blanks)";
            throw BoardPictureError(line, token.Column + 1, reason);
        }
        throw BoardPictureError(line, token.Column, reason);
    }
    return true;
}

std::string CellToken(const GridNode& node) {
    switch (node.Status) {
    case GridStatus::Empty: return ".";
    case GridStatus::Obstacle: return "x";
    case GridStatus::Hide: return "#";
    case GridStatus::Busy:
        if (node.Health == 1) return "o";
        if (node.Health > 1) return std::to_string(node.Health);
        // Zero or negative health has no token: Parse would not read "0" or "-2" back as a piece.
        throw std::invalid_argument("board picture: the piece at " + node.Position.ToString() + " has health " +
                                    std::to_string(node.Health) + ", which cannot be drawn");
    }
    throw std::invalid_argument("board picture: the cell at " + node.Position.ToString() + " has status " +
                                ToString(node.Status) + ", which cannot be drawn");
}

} // namespace

GridGraph BoardPicture::Parse(std::string_view picture) {
    struct Row {
        int Line;
        std::vector<Token> Tokens;
    };
    std::vector<Row> rows;
    int lineNumber = 0;
    std::size_t start = 0;
    // With <= an empty picture still makes one pass and then fails as "no rows"; after a final
    // '\n' the extra pass finds an empty line and adds nothing.
    while (start <= picture.size()) {
        // find gives npos on the last line; min cuts it to the text's size, so start ends up past
        // the end and the loop stops.
        const std::size_t end = std::min(picture.find('\n', start), picture.size());
        ++lineNumber;
        std::vector<Token> tokens = Tokens(picture.substr(start, end - start));
        if (!tokens.empty()) rows.push_back({lineNumber, std::move(tokens)});
        start = end + 1;
    }
    if (rows.empty()) throw BoardPictureError(0, 0, "no rows");

    GridGraph graph;
    graph.Row = static_cast<std::int32_t>(rows.size());
    graph.Column = static_cast<std::int32_t>(rows.front().Tokens.size());
    std::map<std::pair<std::int32_t, std::int32_t>, GridNode> byPosition; // (X, Y): column by column
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        if (static_cast<std::int32_t>(row.Tokens.size()) != graph.Column) {
            // A row that is too long is reported at its first surplus token; one that is too short
            // has no token to point at, so its column is 0.
            const int column = static_cast<std::int32_t>(row.Tokens.size()) > graph.Column
                                   ? row.Tokens[static_cast<std::size_t>(graph.Column)].Column
                                   : 0;
            throw BoardPictureError(row.Line, column,
                                    std::to_string(row.Tokens.size()) + " cells, expected " +
                                        std::to_string(graph.Column) + " as in the first row");
        }
        // The first row drawn is the top one: of 3 rows, r = 0 becomes y = 2 and r = 2 becomes y =
        // 0.
        const auto y = static_cast<std::int32_t>(rows.size() - 1 - r);
        for (std::int32_t x = 0; x < graph.Column; ++x) {
            GridNode node;
            node.Position = {x, y};
            // A "-" stores no node, so gridNodes can hold fewer than Row x Column cells.
            if (ReadCell(row.Tokens[static_cast<std::size_t>(x)], row.Line, node)) byPosition.emplace(std::pair{x, y}, node);
        }
    }
    graph.gridNodes.reserve(byPosition.size());
    for (auto& [position, node] : byPosition) graph.gridNodes.push_back(std::move(node));
    return graph;
}

std::string BoardPicture::Print(const std::vector<GridNode>& cells, std::int32_t columns, std::int32_t rows) {
    std::map<std::pair<std::int32_t, std::int32_t>, const GridNode*> byPosition;
    for (const GridNode& node : cells) {
        const NodePosition p = node.Position;
        // Checked up front because the drawing loops visit only positions on the board; a cell
        // outside would otherwise vanish from the picture without an error.
        if (p.X < 0 || p.X >= columns || p.Y < 0 || p.Y >= rows) {
            throw std::invalid_argument("board picture: the cell at " + p.ToString() + " lies outside the " +
                                        std::to_string(columns) + " x " + std::to_string(rows) + " board");
        }
        // emplace keeps the earlier entry and returns false when the position is taken, which
        // reveals the duplicate. The map points into cells, so nodes are not copied.
        if (!byPosition.emplace(std::pair{p.X, p.Y}, &node).second) {
            throw std::invalid_argument("board picture: two cells at " + p.ToString());
        }
    }
    std::string text;
    for (std::int32_t y = rows - 1; y >= 0; --y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            if (x > 0) text += ' ';
            const auto found = byPosition.find({x, y});
            text += found == byPosition.end() ? std::string("-") : CellToken(*found->second);
        }
        text += '\n';
    }
    return text;
}

std::string BoardPicture::Print(const GridGraph& rGridGraph) {
    return Print(rGridGraph.gridNodes, rGridGraph.Column, rGridGraph.Row);
}
