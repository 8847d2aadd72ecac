// JSON reading of boards, colouring plans and recorded solutions, with field-by-field checks.
// SPDX-License-Identifier: MIT
#include "board/BoardAssetReader.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/AssetError.h"
#include "board/AssetFile.h"
#include "board/BoardFieldRules.h"
#include "engine/AssetPaths.h"
#include "engine/StrictJson.h"

namespace {

using Json = nlohmann::json;

std::string Join(const std::string& parent, std::string_view key) { return engine::StrictJson::Member(parent, key); }

std::string Index(const std::string& parent, std::size_t i) { return engine::StrictJson::Element(parent, i); }

std::string Quoted(std::string_view text) { return AssetFile::Quoted(text); }

// Field-by-field reading of one document; every error names the document and the field path.
class DocumentReader {
public:
    DocumentReader(std::string source, const BoardLimits& limits) : mSource(std::move(source)), mLimits(limits) {}

    // This never returns, so the checks in the other methods need no else: the code after a failed
    // check, such as a get of the wrong type, is not reached.
    [[noreturn]] void Fail(const std::string& field, const std::string& reason) const {
        throw AssetError(mSource, field, reason);
    }

    // Parses the text strictly (see engine::StrictJson): malformed JSON, a field given twice, a
    // number too large, and lists, nesting or text past the board limits are refused, the lists
    // as soon as the parser reaches the entry past the limit.
    Json Parse(std::string_view text) const {
        // Checked before parsing, so oversized text costs no parse. Files read by ReadWholeFile
        // are already held to BoardLimits::kMaxFileBytes; this check also covers text handed
        // straight to the Parse functions, with the caller's own limits.
        if (text.size() > mLimits.MaxFileBytes)
            Fail("", "larger than " + std::to_string(mLimits.MaxFileBytes) + " bytes");
        return AssetFile::Parse(text, mSource, engine::StrictJson::Limits{mLimits.MaxDepth, mLimits.MaxCells});
    }

    // A board side: Row or Column.
    std::int32_t Side(const Json& object, std::string_view key, std::int32_t fallback) const {
        // The fallback goes through the same rule as a given value, because the check runs on
        // whatever Int32 returns. The parent is empty, as sides stand at the top level of a board.
        const std::int32_t value = Int32(object, key, "", fallback);
        if (auto refused = BoardFieldRules::Side(value, mLimits)) Fail(std::string(key), *refused);
        return value;
    }

    void ExpectObject(const Json& j, const std::string& field) const {
        // Call this before CheckKeys and the field readers. On a non-object the library's find
        // reports nothing found, so fields would quietly take their defaults, and it.key() throws
        // the library's own error without a field path.
        if (!j.is_object()) Fail(field, std::string("expected an object, got ") + j.type_name());
    }

    // Refuses fields the format does not know, so a misspelt field is not silently defaulted.
    void CheckKeys(const Json& object, const std::string& field, std::initializer_list<std::string_view> known) const {
        // Names are compared exactly, case included. With the known fields X and Y, a position
        // written with "x" is refused as "unknown field (known fields: X, Y)".
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool ok = false;
            for (std::string_view k : known) ok = ok || it.key() == k;
            if (!ok) {
                std::string list;
                for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
                Fail(Join(field, it.key()), "unknown field (known fields: " + list + ")");
            }
        }
    }

    // The member, or null when the object leaves it out (the caller then keeps the default).
    static const Json* Find(const Json& object, std::string_view key) {
        // The pointer leads into the document and is good only while that document lives. A field
        // given as null is found, not left out, so each reader decides for itself what null means.
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    std::int32_t Int32(const Json& object, std::string_view key, const std::string& parent, std::int32_t fallback,
                       std::optional<std::int32_t> minimum = std::nullopt) const {
        const Json* j = Find(object, key);
        // A missing field returns here, so the fallback is checked against neither the range nor
        // the minimum.
        if (!j) return fallback;
        auto field = [&] { return Join(parent, key); }; // built only for an error
        if (!j->is_number_integer()) Fail(field(), std::string("expected a whole number, got ") + Describe(*j));
        std::int64_t value = 0;
        // The library's parser holds non-negative whole numbers as unsigned 64-bit. They are
        // compared before the cast: 18446744073709551615 taken as signed would become -1 and pass
        // the range check below.
        if (j->is_number_unsigned()) {
            const std::uint64_t u = j->get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT32_MAX)) Fail(field(), "number " + j->dump() + " is out of the 32-bit range");
            value = static_cast<std::int64_t>(u);
        } else {
            value = j->get<std::int64_t>();
        }
        if (value < INT32_MIN || value > INT32_MAX) Fail(field(), "number " + j->dump() + " is out of the 32-bit range");
        if (minimum && value < *minimum)
            Fail(field(), "must not be less than " + std::to_string(*minimum) + ", got " + std::to_string(value));
        return static_cast<std::int32_t>(value);
    }

    float Float(const Json& object, std::string_view key, const std::string& parent, float fallback,
                bool nonNegative) const {
        const Json* j = Find(object, key);
        if (!j) return fallback;
        auto field = [&] { return Join(parent, key); }; // built only for an error
        if (!j->is_number()) Fail(field(), std::string("expected a number, got ") + Describe(*j));
        const double value = j->get<double>();
        // The rule sees the full double before it is narrowed to float. The number's text is
        // passed as a function, so it need not be built for a number that passes.
        if (auto refused = BoardFieldRules::Number(value, nonNegative, [&] { return j->dump(); }))
            Fail(field(), *refused);
        return static_cast<float>(value);
    }

    bool Bool(const Json& object, std::string_view key, const std::string& parent, bool fallback) const {
        const Json* j = Find(object, key);
        if (!j) return fallback;
        if (!j->is_boolean()) Fail(Join(parent, key), std::string("expected true or false, got ") + Describe(*j));
        return j->get<bool>();
    }

    // A text field; null stands for "none" and reads as the empty text.
    std::string String(const Json& object, std::string_view key, const std::string& parent, std::string fallback) const {
        const Json* j = Find(object, key);
        if (!j) return fallback;
        // Null differs from leaving the field out: it clears the text even where the fallback is
        // not empty. This test must stay ahead of the string check, which would refuse null.
        if (j->is_null()) return {};
        if (!j->is_string()) Fail(Join(parent, key), std::string("expected a string, got ") + Describe(*j));
        return j->get<std::string>();
    }

    // A reference to another asset: an asset key, or null (or "") for none.
    std::string Reference(const Json& object, std::string_view key, const std::string& parent) const {
        // Left out, null and "" all come back empty, which LoadReference later takes as no asset.
        // Only the form of the key is checked here; whether the file exists is checked when the
        // reference is followed.
        std::string value = String(object, key, parent, {});
        if (!value.empty() && !engine::AssetPaths::IsValidKey(value))
            Fail(Join(parent, key), "invalid asset key " + Quoted(value) +
                                        " (a relative path under assets/ with '/' separators, no '.' or '..')");
        return value;
    }

    std::vector<std::string> StringList(const Json& object, std::string_view key, const std::string& parent) const {
        const Json* j = Find(object, key);
        // Leaving the list out gives an empty one; null, which String accepts, is refused here
        // both as the list and as an entry.
        if (!j) return {};
        auto field = [&] { return Join(parent, key); }; // built only for an error
        if (!j->is_array()) Fail(field(), std::string("expected a list of strings, got ") + Describe(*j));
        std::vector<std::string> list;
        list.reserve(j->size());
        for (std::size_t i = 0; i < j->size(); ++i) {
            const Json& item = (*j)[i];
            if (!item.is_string()) Fail(Index(field(), i), std::string("expected a string, got ") + Describe(item));
            list.push_back(item.get<std::string>());
        }
        return list;
    }

    // An enumeration value, written by name ("Busy") or by number (1).
    template <class Enum, class FromName, class FromNumber>
    Enum Enumeration(const Json& object, std::string_view key, const std::string& parent, Enum fallback,
                     std::string_view what, FromName fromName, FromNumber fromNumber) const {
        const Json* j = Find(object, key);
        if (!j) return fallback;
        auto field = [&] { return Join(parent, key); }; // built only for an error
        std::optional<Enum> value;
        if (j->is_string()) {
            value = fromName(j->get_ref<const std::string&>());
        } else if (j->is_number_integer()) {
            // A number above the signed 64-bit range becomes no value instead of wrapping to a
            // negative one, and so ends in the unknown-value error below.
            value = j->is_number_unsigned() ? (j->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)
                                                   ? std::nullopt
                                                   : fromNumber(static_cast<std::int64_t>(j->get<std::uint64_t>())))
                                            : fromNumber(j->get<std::int64_t>());
        } else {
            Fail(field(), std::string("expected a ") + std::string(what) + " name or number, got " + Describe(*j));
        }
        if (!value) {
            std::string names;
            // The names are gathered by counting up from 0 until fromNumber refuses a number. This
            // relies on the enumeration's numbers running from 0 without gaps; a value after a gap
            // would be missing from the message.
            for (std::int64_t n = 0; fromNumber(n); ++n) names += (n ? ", " : "") + ToString(*fromNumber(n));
            Fail(field(), "unknown " + std::string(what) + " " + j->dump() + " (expected one of " + names + ")");
        }
        return *value;
    }

    NodePosition Position(const Json& object, std::string_view key, const std::string& parent) const {
        // A missing Position is (0, 0), and a missing X or Y counts as 0. Two cells that both
        // leave out Position therefore clash in Nodes.
        NodePosition position{0, 0};
        const Json* j = Find(object, key);
        if (!j) return position;
        const std::string field = Join(parent, key);
        ExpectObject(*j, field);
        CheckKeys(*j, field, {"X", "Y"});
        position.X = Int32(*j, "X", field, 0);
        position.Y = Int32(*j, "Y", field, 0);
        return position;
    }

    GridNode Node(const Json& j, const std::string& field) const {
        ExpectObject(j, field);
        CheckKeys(j, field, {"Position", "Scale", "Status", "Health", "Tip"});
        // A fresh GridNode supplies the fallbacks for Scale, Status, Health and Tip, so those
        // defaults are kept in that type alone. Health is read without a minimum.
        GridNode node;
        node.Position = Position(j, "Position", field);
        node.Scale = Float(j, "Scale", field, node.Scale, true);
        node.Status = Enumeration(j, "Status", field, node.Status, "status", GridStatusFromName, GridStatusFromNumber);
        node.Health = Int32(j, "Health", field, node.Health);
        node.Tip = Enumeration(j, "Tip", field, node.Tip, "tip", TipTypeFromName, TipTypeFromNumber);
        return node;
    }

    // A list of cells; no two may share a position.
    std::vector<GridNode> Nodes(const Json& object, std::string_view key, const std::string& parent) const {
        const Json* j = Find(object, key);
        if (!j) return {};
        const std::string field = Join(parent, key);
        if (!j->is_array()) Fail(field, std::string("expected a list of cells, got ") + Describe(*j));
        std::vector<GridNode> nodes;
        nodes.reserve(j->size());
        // Maps each position to the index of the cell that took it, so the error can name both. If
        // cells 0 and 4 of a board share a position, the field is gridNodes[4].Position and the
        // reason points to gridNodes[0].
        std::unordered_map<NodePosition, std::size_t> seen;
        seen.reserve(j->size());
        for (std::size_t i = 0; i < j->size(); ++i) {
            const std::string itemField = Index(field, i);
            GridNode node = Node((*j)[i], itemField);
            auto [it, inserted] = seen.emplace(node.Position, i);
            if (!inserted)
                Fail(Join(itemField, "Position"), "position " + node.Position.ToString() + " is already taken by " +
                                                      Index(field, it->second));
            nodes.push_back(std::move(node));
        }
        return nodes;
    }

    GridGraph Graph(const Json& j) const {
        ExpectObject(j, "");
        // A field added to the format must be listed here as well as read below, or boards that
        // use it are refused as having an unknown field.
        CheckKeys(j, "", {"ID", "Row", "Column", "Scale", "UnitLength", "Gap", "gridNodes", "DrawingBoard",
                          "RecordChessPlan", "IsEnableStartWord", "IsEnableDyeSelect", "StartWord", "DyeSelectInfo",
                          "RandomWords", "WinWord"});
        GridGraph graph;
        graph.ID = Int32(j, "ID", "", graph.ID);
        graph.Row = Side(j, "Row", graph.Row);
        graph.Column = Side(j, "Column", graph.Column);
        graph.Scale = Float(j, "Scale", "", graph.Scale, true);
        graph.UnitLength = Float(j, "UnitLength", "", graph.UnitLength, true);
        graph.Gap = Float(j, "Gap", "", graph.Gap, true);
        graph.gridNodes = Nodes(j, "gridNodes", "");
        // Only the two keys are kept at this point; LoadGraphFrom follows them after the parse.
        graph.DrawingBoardKey = Reference(j, "DrawingBoard", "");
        graph.RecordChessPlanKey = Reference(j, "RecordChessPlan", "");
        graph.IsEnableStartWord = Bool(j, "IsEnableStartWord", "", graph.IsEnableStartWord);
        graph.IsEnableDyeSelect = Bool(j, "IsEnableDyeSelect", "", graph.IsEnableDyeSelect);
        graph.StartWord = String(j, "StartWord", "", graph.StartWord);
        // The whole block, or single texts in it, may be left out and keep their defaults. Null is
        // refused for the block but reads as empty text for its members.
        if (const Json* info = Find(j, "DyeSelectInfo")) {
            ExpectObject(*info, "DyeSelectInfo");
            CheckKeys(*info, "DyeSelectInfo", {"Question", "No", "Yes"});
            graph.DyeSelectInfo.Question = String(*info, "Question", "DyeSelectInfo", graph.DyeSelectInfo.Question);
            graph.DyeSelectInfo.No = String(*info, "No", "DyeSelectInfo", graph.DyeSelectInfo.No);
            graph.DyeSelectInfo.Yes = String(*info, "Yes", "DyeSelectInfo", graph.DyeSelectInfo.Yes);
        }
        graph.RandomWords = StringList(j, "RandomWords", "");
        graph.WinWord = String(j, "WinWord", "", graph.WinWord);
        return graph;
    }

    DrawingBoard Plan(const Json& j) const {
        ExpectObject(j, "");
        CheckKeys(j, "", {"DyeList"});
        DrawingBoard plan;
        const Json* list = Find(j, "DyeList");
        if (!list) return plan;
        if (!list->is_array()) Fail("DyeList", std::string("expected a list of entries, got ") + Describe(*list));
        plan.DyeList.reserve(list->size());
        // A cell may have only one plan entry, checked the same way as in Nodes. Entries without a
        // Position count as (0, 0), so a second one is refused.
        std::unordered_map<NodePosition, std::size_t> seen;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string field = Index("DyeList", i);
            const Json& item = (*list)[i];
            ExpectObject(item, field);
            CheckKeys(item, field, {"Position", "DyePlanType"});
            NodeDye dye;
            dye.Position = Position(item, "Position", field);
            dye.DyePlanType =
                Enumeration(item, "DyePlanType", field, dye.DyePlanType, "plan", DyePlanFromName, DyePlanFromNumber);
            auto [it, inserted] = seen.emplace(dye.Position, i);
            if (!inserted)
                Fail(Join(field, "Position"),
                     "position " + dye.Position.ToString() + " is already taken by " + Index("DyeList", it->second));
            plan.DyeList.push_back(dye);
        }
        return plan;
    }

    RecordChess Record(const Json& j) const {
        ExpectObject(j, "");
        CheckKeys(j, "", {"recordPoints"});
        RecordChess record;
        const Json* points = Find(j, "recordPoints");
        if (!points) return record;
        if (!points->is_array()) Fail("recordPoints", std::string("expected a list of steps, got ") + Describe(*points));
        record.recordPoints.reserve(points->size());
        for (std::size_t i = 0; i < points->size(); ++i) {
            const std::string field = Index("recordPoints", i);
            const Json& item = (*points)[i];
            ExpectObject(item, field);
            CheckKeys(item, field, {"gridNodes"});
            RecordPoint point;
            // Each step is read by its own call of Nodes, so positions must be unique within a
            // step but may return in another. The field path carries both indexes, such as
            // recordPoints[2].gridNodes[0].Position.
            point.gridNodes = Nodes(item, "gridNodes", field);
            record.recordPoints.push_back(std::move(point));
        }
        return record;
    }

private:
    static std::string Describe(const Json& j) {
        // Gives type and value, such as "number 1.5" or "boolean true"; lists and objects are
        // named by type alone, since their text could be as long as the file.
        std::string text = j.type_name();
        if (j.is_primitive()) {
            std::string value = j.dump(-1, ' ', false, Json::error_handler_t::replace);
            // A value of 41 bytes or more is cut to 37 plus "...", 40 in all; the quotes around a
            // string count too.
            if (value.size() > 40) value = value.substr(0, 37) + "...";
            text += " " + value;
        }
        return text;
    }

    std::string mSource;
    BoardLimits mLimits;
};

std::string ReadWholeFile(const std::filesystem::path& path, const std::string& name) {
    return AssetFile::Read(path, name, BoardLimits::kMaxFileBytes);
}

// Loads a referenced asset; names the referring file and field when the asset is missing, and
// adds them to the referenced file's own error otherwise.
template <class Asset, class Load>
std::shared_ptr<Asset> LoadReference(const std::string& key, const std::string& fromFile, const char* field, Load load) {
    // An empty key means no asset: the caller gets a null pointer, not an error.
    if (key.empty()) return nullptr;
    // Runs before the load, so a missing file is reported against the file and field that refer to
    // it, while a file that exists but is broken is reported under its own name.
    AssetFile::CheckReference(key, fromFile, field);
    try {
        return std::make_shared<Asset>(load(key));
    } catch (const AssetError& e) {
        throw AssetFile::ReferredTo(e, fromFile, field);
    }
}

// The board and its colouring plan; the recorded solution too unless it is left for later.
GridGraph LoadGraphFrom(const std::filesystem::path& path, const std::string& name, bool withSolution) {
    const std::string text = ReadWholeFile(path, name);
    GridGraph graph = BoardAssetReader::ParseGridGraph(text, name);
    graph.DrawingBoard = LoadReference<DrawingBoard>(graph.DrawingBoardKey, name, "DrawingBoard",
                                                     [](const std::string& k) { return BoardAssetReader::LoadDrawingBoard(k); });
    // Without the solution, RecordChessPlanKey is still set, so the solution can be fetched later
    // with LoadRecordChessOf. A missing or broken solution file then does not stop the board from
    // loading.
    if (withSolution) graph.RecordChessPlan = BoardAssetReader::LoadRecordChessOf(name, graph.RecordChessPlanKey);
    return graph;
}

} // namespace

GridGraph BoardAssetReader::LoadGridGraph(std::string_view key) {
    // Resolve refuses a bad key before anything is read. AssetKey is set out here because
    // LoadGraphFrom also serves files that were not opened by key.
    GridGraph graph = LoadGraphFrom(AssetFile::Resolve(key), std::string(key), true);
    graph.AssetKey = std::string(key);
    return graph;
}

GridGraph BoardAssetReader::LoadGridGraphFile(const std::filesystem::path& file) {
    // The path serves as the name in errors, and AssetKey is not set. References inside the board
    // are still asset keys, resolved by AssetFile::Resolve and not relative to this file.
    return LoadGraphFrom(file, file.string(), true);
}

GridGraph BoardAssetReader::LoadGridGraphForPlay(std::string_view key) {
    GridGraph graph = LoadGraphFrom(AssetFile::Resolve(key), std::string(key), false);
    graph.AssetKey = std::string(key);
    return graph;
}

std::shared_ptr<RecordChess> BoardAssetReader::LoadRecordChessOf(const std::string& boardName,
                                                                 const std::string& recordKey) {
    // boardName is used only in errors, to say who refers to the solution; the board is not opened
    // again. An empty recordKey gives null.
    return LoadReference<RecordChess>(recordKey, boardName, "RecordChessPlan",
                                      [](const std::string& k) { return BoardAssetReader::LoadRecordChess(k); });
}

DrawingBoard BoardAssetReader::LoadDrawingBoard(std::string_view key) {
    const std::string name(key);
    // The file's text is a temporary that lives until the end of this statement, which is as long
    // as ParseDrawingBoard needs its view of it.
    DrawingBoard plan = ParseDrawingBoard(ReadWholeFile(AssetFile::Resolve(key), name), name);
    plan.AssetKey = name;
    return plan;
}

RecordChess BoardAssetReader::LoadRecordChess(std::string_view key) {
    const std::string name(key);
    RecordChess record = ParseRecordChess(ReadWholeFile(AssetFile::Resolve(key), name), name);
    record.AssetKey = name;
    return record;
}

GridGraph BoardAssetReader::ParseGridGraph(std::string_view text, std::string_view source, const BoardLimits& limits) {
    // source only labels errors. The DrawingBoard and RecordChessPlan pointers are not filled in
    // the result, only their keys.
    DocumentReader reader{std::string(source), limits};
    return reader.Graph(reader.Parse(text));
}

DrawingBoard BoardAssetReader::ParseDrawingBoard(std::string_view text, std::string_view source,
                                                 const BoardLimits& limits) {
    DocumentReader reader{std::string(source), limits};
    return reader.Plan(reader.Parse(text));
}

RecordChess BoardAssetReader::ParseRecordChess(std::string_view text, std::string_view source,
                                               const BoardLimits& limits) {
    DocumentReader reader{std::string(source), limits};
    // The parsed document is gone after this statement; the record holds its own copies, so
    // nothing points back into it.
    return reader.Record(reader.Parse(text));
}
