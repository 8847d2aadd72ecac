// Writes board assets as pretty-printed JSON in a stable field order (one cell per line, so level
// files diff well), atomically: a temp file next to the target, then a rename.
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "board/DrawingBoard.h"
#include "board/GridGraph.h"
#include "board/RecordChess.h"

class BoardAssetWriter {
public:
    // The document text. References are written as their keys; a board holding a colouring plan
    // or solution without a key is refused (AssetError), since the link would be lost. Anything
    // the reader would refuse is refused here, so every written file reads back.
    static std::string GridGraphToText(const GridGraph& rGridGraph);
    static std::string DrawingBoardToText(const DrawingBoard& rDrawingBoard);
    static std::string RecordChessToText(const RecordChess& rRecordChess);

    // Write to the file at an asset key (engine::AssetPaths), creating missing folders. Only the
    // given asset is written; a board's plan and solution are saved with their own calls.
    static void SaveGridGraph(const GridGraph& rGridGraph, std::string_view key);
    static void SaveDrawingBoard(const DrawingBoard& rDrawingBoard, std::string_view key);
    static void SaveRecordChess(const RecordChess& rRecordChess, std::string_view key);

    // Replaces the file with text in one step; name is used for errors. A file already there
    // keeps its permissions; a read-only one is refused (CheckReplaceable), also for root.
    static void WriteFileAtomically(const std::filesystem::path& file, std::string_view text, const std::string& name);
    // Throws AssetError naming the file when a file is there that may not be replaced: one with
    // no write permission for anyone, or one this process may not write.
    static void CheckReplaceable(const std::filesystem::path& file, const std::string& name);
};
