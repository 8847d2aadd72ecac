// JSON writing of boards, colouring plans and recorded solutions.
// SPDX-License-Identifier: MIT
#include "board/BoardAssetWriter.h"

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "board/AssetError.h"
#include "board/BoardAssetReader.h"
#include "engine/AssetPaths.h"

namespace {

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back to the same float ("0.1", not 0.100000001).
Json FloatValue(float value) {
    char buffer[64];
    // Formatting goes through to_chars on the float and then back through strtod because the JSON
    // value stores a double. Storing 0.1f directly would widen it and print as
    // 0.10000000149011612; the double parsed from "0.1" prints as 0.1.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return Json(std::strtod(buffer, nullptr));
}

// The ordered JSON type keeps insertion order, so the order of the assignments here and in the
// builders below is the field order in the file.
Json PositionValue(const NodePosition& p) {
    Json j = Json::object();
    j["X"] = p.X;
    j["Y"] = p.Y;
    return j;
}

// A node holds no list at any depth, so IsFlat accepts it and Format puts the whole cell on one
// line.
Json NodeValue(const GridNode& node) {
    Json j = Json::object();
    j["Position"] = PositionValue(node.Position);
    j["Scale"] = FloatValue(node.Scale);
    j["Status"] = ToString(node.Status);
    j["Health"] = node.Health;
    j["Tip"] = ToString(node.Tip);
    return j;
}

Json NodesValue(const std::vector<GridNode>& nodes) {
    Json list = Json::array();
    for (const GridNode& node : nodes) list.push_back(NodeValue(node));
    return list;
}

// No reference is written as null, not as an empty string.
Json ReferenceValue(const std::string& key) {
    return key.empty() ? Json(nullptr) : Json(key);
}

// A value fits on one line when it holds no non-empty list anywhere inside.
bool IsFlat(const Json& j) {
    // An empty list prints as [] and stays flat; a list with even one number in it is broken over
    // several lines.
    if (j.is_array()) return j.empty();
    if (j.is_object()) {
        for (const auto& item : j.items())
            if (!IsFlat(item.value())) return false;
    }
    return true;
}

// The caller has already written the indentation of the value's first line, so Format indents just
// the lines it starts itself. With the document at indent 0, the "gridNodes" key sits at 2 and
// each cell at 4.
void Format(const Json& j, int indent, std::string& out) {
    auto scalar = [](const Json& v) { return v.dump(); };
    if (IsFlat(j)) {
        if (j.is_object()) {
            out += "{";
            bool first = true;
            for (const auto& item : j.items()) {
                out += first ? "" : ", ";
                first = false;
                // The key is dumped as a JSON string too, so quotes and control characters in it
                // are escaped.
                out += Json(item.key()).dump() + ": ";
                Format(item.value(), indent, out);
            }
            out += "}";
        } else {
            out += j.is_array() ? std::string("[]") : scalar(j);
        }
        return;
    }
    // Non-flat values land here: children go two spaces deeper, and the closing bracket returns to
    // the value's own indent.
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    const std::string outer(static_cast<std::size_t>(indent), ' ');
    if (j.is_array()) {
        out += "[\n";
        for (std::size_t i = 0; i < j.size(); ++i) {
            out += inner;
            Format(j[i], indent + 2, out);
            // The comma depends on the position, since JSON allows none after the last element.
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += outer + "]";
    } else {
        out += "{\n";
        std::size_t i = 0;
        for (const auto& item : j.items()) {
            out += inner + Json(item.key()).dump() + ": ";
            Format(item.value(), indent + 2, out);
            out += ++i < j.size() ? ",\n" : "\n";
        }
        out += outer + "}";
    }
}

// Formats the document, then reads it back so that nothing unreadable is ever written.
template <class Check>
std::string Finish(const Json& document, const std::string& name, Check check) {
    std::string text;
    try {
        // Dumping throws when a string is not valid UTF-8. The catch turns that into an
        // AssetError, so callers handle one error type.
        Format(document, 0, text);
    } catch (const nlohmann::json::exception& e) {
        throw AssetError(name, "", std::string("cannot be written: ") + e.what());
    }
    text += "\n";
    // The parsed result is dropped; what matters is that the parser throws on text it refuses,
    // which stops the text from being returned. It runs under the default limits, so a board past
    // them fails here.
    check(text, name);
    return text;
}

// Text built without an asset key still needs a name for its errors, hence the bracketed label.
std::string Name(std::string_view key, const std::string& fallback) {
    return key.empty() ? fallback : std::string(key);
}

std::string GraphText(const GridGraph& g, const std::string& name) {
    // Just the key reaches the file, so a plan held in memory without one would vanish on the next
    // load. A key without a loaded plan is fine and is written as it stands.
    if (g.DrawingBoard && g.DrawingBoardKey.empty())
        throw AssetError(name, "DrawingBoard", "the board holds a colouring plan without an asset key");
    if (g.RecordChessPlan && g.RecordChessPlanKey.empty())
        throw AssetError(name, "RecordChessPlan", "the board holds a recorded solution without an asset key");
    Json j = Json::object();
    j["ID"] = g.ID;
    j["Row"] = g.Row;
    j["Column"] = g.Column;
    j["Scale"] = FloatValue(g.Scale);
    j["UnitLength"] = FloatValue(g.UnitLength);
    j["Gap"] = FloatValue(g.Gap);
    j["gridNodes"] = NodesValue(g.gridNodes);
    j["DrawingBoard"] = ReferenceValue(g.DrawingBoardKey);
    j["RecordChessPlan"] = ReferenceValue(g.RecordChessPlanKey);
    j["IsEnableStartWord"] = g.IsEnableStartWord;
    j["IsEnableDyeSelect"] = g.IsEnableDyeSelect;
    j["StartWord"] = g.StartWord;
    Json info = Json::object();
    info["Question"] = g.DyeSelectInfo.Question;
    info["No"] = g.DyeSelectInfo.No;
    info["Yes"] = g.DyeSelectInfo.Yes;
    j["DyeSelectInfo"] = std::move(info);
    j["RandomWords"] = g.RandomWords;
    j["WinWord"] = g.WinWord;
    // This parse leaves references as keys, so the plan and solution files need not exist yet when
    // the board is saved.
    return Finish(j, name, [](const std::string& t, const std::string& n) { BoardAssetReader::ParseGridGraph(t, n); });
}

std::string PlanText(const DrawingBoard& plan, const std::string& name) {
    Json list = Json::array();
    for (const NodeDye& dye : plan.DyeList) {
        Json entry = Json::object();
        entry["Position"] = PositionValue(dye.Position);
        entry["DyePlanType"] = ToString(dye.DyePlanType);
        list.push_back(std::move(entry));
    }
    Json j = Json::object();
    j["DyeList"] = std::move(list);
    return Finish(j, name, [](const std::string& t, const std::string& n) { BoardAssetReader::ParseDrawingBoard(t, n); });
}

std::string RecordText(const RecordChess& record, const std::string& name) {
    Json points = Json::array();
    // Each recorded point stores its own full node list, written in the same form as a board's
    // cells.
    for (const RecordPoint& point : record.recordPoints) {
        Json p = Json::object();
        p["gridNodes"] = NodesValue(point.gridNodes);
        points.push_back(std::move(p));
    }
    Json j = Json::object();
    j["recordPoints"] = std::move(points);
    return Finish(j, name, [](const std::string& t, const std::string& n) { BoardAssetReader::ParseRecordChess(t, n); });
}

std::filesystem::path ResolveKey(std::string_view key) {
    try {
        // Resolve reports a bad key as std::invalid_argument; it is rethrown under the key's name
        // to match the other refusals of the save calls.
        return engine::AssetPaths::Resolve(key);
    } catch (const std::invalid_argument& e) {
        throw AssetError(std::string(key), "", e.what());
    }
}

} // namespace

std::string BoardAssetWriter::GridGraphToText(const GridGraph& rGridGraph) {
    return GraphText(rGridGraph, Name(rGridGraph.AssetKey, "(board)"));
}

std::string BoardAssetWriter::DrawingBoardToText(const DrawingBoard& rDrawingBoard) {
    return PlanText(rDrawingBoard, Name(rDrawingBoard.AssetKey, "(colouring plan)"));
}

std::string BoardAssetWriter::RecordChessToText(const RecordChess& rRecordChess) {
    return RecordText(rRecordChess, Name(rRecordChess.AssetKey, "(recorded solution)"));
}

void BoardAssetWriter::SaveGridGraph(const GridGraph& rGridGraph, std::string_view key) {
    const std::filesystem::path file = ResolveKey(key);
    // The text is built and checked before WriteFileAtomically is entered, so a refused board
    // leaves the disk untouched. The two saves below follow the same order.
    WriteFileAtomically(file, GraphText(rGridGraph, std::string(key)), std::string(key));
}

void BoardAssetWriter::SaveDrawingBoard(const DrawingBoard& rDrawingBoard, std::string_view key) {
    const std::filesystem::path file = ResolveKey(key);
    WriteFileAtomically(file, PlanText(rDrawingBoard, std::string(key)), std::string(key));
}

void BoardAssetWriter::SaveRecordChess(const RecordChess& rRecordChess, std::string_view key) {
    const std::filesystem::path file = ResolveKey(key);
    WriteFileAtomically(file, RecordText(rRecordChess, std::string(key)), std::string(key));
}

void BoardAssetWriter::CheckReplaceable(const std::filesystem::path& file, const std::string& name) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // With nothing there to replace, a first save passes.
    if (!std::filesystem::exists(status)) return;
    // The mode bits first: the rename below would replace the file whatever they say, and root
    // passes every access check.
    constexpr auto kWrite = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                            std::filesystem::perms::others_write;
    // Mode 0444 fails the first test even for root. Mode 0644 on a file owned by another user
    // passes it, and access then refuses an ordinary process.
    if ((status.permissions() & kWrite) == std::filesystem::perms::none || access(file.c_str(), W_OK) != 0)
        throw AssetError(name, "", "cannot replace " + file.string() + ": the file is read-only");
}

void BoardAssetWriter::WriteFileAtomically(const std::filesystem::path& file, std::string_view text,
                                           const std::string& name) {
    // Checked before any folder or temp file is created, so a refusal leaves nothing behind.
    CheckReplaceable(file, name);
    std::error_code missing;
    // The mode is read now because the rename will put a different file at this path. The overload
    // with an error code keeps a missing file from throwing.
    const std::filesystem::file_status before = std::filesystem::status(file, missing);
    std::error_code ec;
    // A bare file name has an empty parent path, and there is no folder to create for it.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) throw AssetError(name, "", "cannot create folder " + file.parent_path().string() + ": " + ec.message());
    }
    // A name no other writer of the same file picks, in the same folder so the rename stays atomic.
    static std::atomic<unsigned> counter{0};
    // The salt separates processes and the counter separates calls within this one, giving names
    // such as small.json.tmp-12345-0.
    const unsigned salt = std::random_device{}();
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(salt) + "-" + std::to_string(counter.fetch_add(1));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw AssetError(name, "", "cannot create temp file " + temp.string());
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // The stream buffers, so a full disk may show up only when flushed. Testing before the
        // flush could let a cut-off file be renamed over the good one.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            throw AssetError(name, "", "cannot write temp file " + temp.string());
        }
    }
    // The new file keeps the mode of the one it replaces.
    if (std::filesystem::exists(before)) std::filesystem::permissions(temp, before.permissions(), ec);
    // The stream's block has ended, so the temp file is closed and complete by now. Until this
    // call succeeds, the old file keeps its content.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // A separate error code keeps the clean-up from overwriting the rename's error, which the
        // message still needs.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw AssetError(name, "", "cannot replace " + file.string() + ": " + ec.message());
    }
}
