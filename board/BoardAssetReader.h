// Reads board assets (boards, colouring plans, recorded solutions) from their JSON files.
// Every refusal is one AssetError naming the file, the field and the reason; nothing is
// returned half-loaded. Files past BoardLimits are refused.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "board/BoardLimits.h"
#include "board/DrawingBoard.h"
#include "board/GridGraph.h"
#include "board/RecordChess.h"

class BoardAssetReader {
public:
    // Loads the board at an asset key ("boards/examples/small.json") together with the colouring
    // plan and recorded solution it refers to, each resolved through engine::AssetPaths.
    static GridGraph LoadGridGraph(std::string_view key);
    // The same for a board file given by path (its references are still asset keys).
    static GridGraph LoadGridGraphFile(const std::filesystem::path& file);
    // The board and its colouring plan, for playing it: the recorded solution is left as its key
    // (RecordChessPlan empty) and read by LoadRecordChessOf only when the hints are asked for.
    static GridGraph LoadGridGraphForPlay(std::string_view key);
    // The recorded solution a board refers to, refused as a whole load of that board would
    // refuse it: a missing file under the board's name and field, a bad one under its own name
    // with the board added. nullptr for an empty key.
    static std::shared_ptr<RecordChess> LoadRecordChessOf(const std::string& boardName, const std::string& recordKey);
    static DrawingBoard LoadDrawingBoard(std::string_view key);
    static RecordChess LoadRecordChess(std::string_view key);

    // Parse a document already in memory; source names it in errors. A parsed board keeps its
    // references as keys only (DrawingBoard and RecordChessPlan stay empty). Files are loaded
    // within the default limits; other limits are for measuring the reader past them.
    static GridGraph ParseGridGraph(std::string_view text, std::string_view source, const BoardLimits& limits = {});
    static DrawingBoard ParseDrawingBoard(std::string_view text, std::string_view source,
                                          const BoardLimits& limits = {});
    static RecordChess ParseRecordChess(std::string_view text, std::string_view source, const BoardLimits& limits = {});
};
