// Chapter and catalogue parsing with strict field checks.
// SPDX-License-Identifier: MIT
#include "flow/ChapterAssetReader.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "board/AssetError.h"
#include "board/AssetFile.h"
#include "board/BoardAssetReader.h"
#include "engine/AssetPaths.h"
#include "engine/AssetService.h"

namespace {
using nlohmann::json;

// The same strict reading as board files: a field given twice or a number too large is refused.
json ParseDocument(std::string_view text, std::string_view source) { return AssetFile::Parse(text, std::string(source)); }

// Any name outside `allowed` is refused, so a misspelt field fails instead of being ignored.
// Absent fields are not noticed here; the callers check those. An empty `field` stands for the
// document itself, and the error then names the bare key; otherwise it reads like
// "AssetReference_ChapterList[2].Name".
void CheckObject(const json& j, const std::string& file, const std::string& field, const std::set<std::string>& allowed) {
    if (!j.is_object()) throw AssetError(file, field, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!allowed.count(it.key())) throw AssetError(file, field.empty() ? it.key() : field + "." + it.key(), "unknown field");
}

std::string String(const json& j, const char* name, const std::string& file, const std::string& prefix, bool required) {
    std::string field = prefix.empty() ? name : prefix + "." + name;
    auto it = j.find(name);
    // An explicit null counts as absent: an error for a required field, "" for an optional one.
    if (it == j.end() || it->is_null()) {
        if (required) throw AssetError(file, field, "missing");
        return {};
    }
    if (!it->is_string()) throw AssetError(file, field, "expected a string");
    return it->get<std::string>();
}

std::string Key(const json& j, const char* name, const std::string& file, const std::string& prefix, bool required) {
    std::string key = String(j, name, file, prefix, required);
    // An absent optional key arrives here as "" and must pass, so only a text with something in it
    // is checked.
    if (!key.empty() && !engine::AssetPaths::IsValidKey(key))
        throw AssetError(file, prefix.empty() ? name : prefix + "." + name, "\"" + key + "\" is not a valid asset key");
    return key;
}

std::string ReadAsset(std::string_view key) { return AssetFile::Read(AssetFile::Resolve(key), std::string(key)); }
} // namespace

// Reads no board: each level becomes a stub that carries only its key, in list order, for
// LoadChapterBoards to replace. `source` both names the document in errors and becomes the
// chapter's AssetKey.
Chapter ChapterAssetReader::ParseChapter(std::string_view text, std::string_view source) {
    const std::string file(source);
    json j = ParseDocument(text, source);
    CheckObject(j, file, "", {"ChapterName", "BGM", "GridGraphList"});
    Chapter chapter;
    chapter.ChapterName = String(j, "ChapterName", file, "", false);
    chapter.BGM = Key(j, "BGM", file, "", false);
    auto list = j.find("GridGraphList");
    // Only an absent list is an error here; an empty one passes and gives a chapter without
    // levels.
    if (list == j.end()) throw AssetError(file, "GridGraphList", "missing");
    if (!list->is_array()) throw AssetError(file, "GridGraphList", "expected a list of board keys");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& item = (*list)[i];
        std::string field = "GridGraphList[" + std::to_string(i) + "]";
        if (!item.is_string()) throw AssetError(file, field, "expected a board key");
        std::string key = item.get<std::string>();
        if (!engine::AssetPaths::IsValidKey(key)) throw AssetError(file, field, "\"" + key + "\" is not a valid asset key");
        GridGraph stub;
        stub.AssetKey = key; // loaded by LoadChapter
        chapter.GridGraphList.push_back(std::move(stub));
    }
    chapter.AssetKey = file;
    return chapter;
}

// Strict: the first board that fails throws, and no chapter comes back.
Chapter ChapterAssetReader::LoadChapter(std::string_view key) { return LoadChapterBoards(key, false); }

// A board that fails is recorded in UnreadableLevels and the others are still loaded.
Chapter ChapterAssetReader::LoadChapterForPlay(std::string_view key) { return LoadChapterBoards(key, true); }

Chapter ChapterAssetReader::LoadChapterBoards(std::string_view key, bool keepUnreadable) {
    // Outside the try below, so an unreadable chapter file throws in both modes; only single
    // boards can be skipped.
    Chapter chapter = ParseChapter(ReadAsset(key), key);
    const std::string file(key);
    for (std::size_t i = 0; i < chapter.GridGraphList.size(); ++i) {
        // A copy, since the element that holds the key is overwritten below.
        std::string boardKey = chapter.GridGraphList[i].AssetKey;
        const std::string field = "GridGraphList[" + std::to_string(i) + "]";
        // Followed like a board's own references: a missing board is named under this chapter,
        // a bad one under its own name with this chapter added. The recorded solutions are
        // left as keys: the hints read theirs when asked for.
        try {
            // Kept out of the inner try: its error is already given this chapter's file and field,
            // so ReferredTo must not add them again.
            AssetFile::CheckReference(boardKey, file, field);
            try {
                chapter.GridGraphList[i] = BoardAssetReader::LoadGridGraphForPlay(boardKey);
            } catch (const AssetError& e) {
                // Thrown from inside the outer try, so the catch below still decides whether it
                // ends the load. Exceptions of other types reach that catch without the chapter
                // added.
                throw AssetFile::ReferredTo(e, file, field);
            }
        } catch (const std::exception& e) {
            if (!keepUnreadable) throw;
            // Replaced rather than erased, so later levels keep their index: if board 2 of 5
            // fails, 3 and 4 stay where they are and UnreadableLevels[2] holds the message.
            chapter.GridGraphList[i] = GridGraph{};
            chapter.UnreadableLevels[static_cast<int>(i)] = e.what();
        }
        // Set after success and failure alike; the empty board put in for a failed one would
        // otherwise have no key.
        chapter.GridGraphList[i].AssetKey = boardKey;
    }
    return chapter;
}

// One bad entry refuses the whole catalogue; nothing is skipped here as it is for boards.
GameLevelSettingSO ChapterAssetReader::ParseCatalogue(std::string_view text, std::string_view source) {
    const std::string file(source);
    json j = ParseDocument(text, source);
    CheckObject(j, file, "", {"AssetReference_ChapterList"});
    auto list = j.find("AssetReference_ChapterList");
    if (list == j.end()) throw AssetError(file, "AssetReference_ChapterList", "missing");
    if (!list->is_array()) throw AssetError(file, "AssetReference_ChapterList", "expected a list");
    GameLevelSettingSO catalogue;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& item = (*list)[i];
        std::string prefix = "AssetReference_ChapterList[" + std::to_string(i) + "]";
        CheckObject(item, file, prefix, {"AssetReferenceChapter", "ChapterNameKey", "LevelCount", "ChapterIcon"});
        AssetReference_Chapter entry;
        entry.AssetReferenceChapter = Key(item, "AssetReferenceChapter", file, prefix, true);
        entry.ChapterNameKey = String(item, "ChapterNameKey", file, prefix, false);
        entry.ChapterIcon = Key(item, "ChapterIcon", file, prefix, false);
        auto count = item.find("LevelCount");
        if (count == item.end()) throw AssetError(file, prefix + ".LevelCount", "missing");
        // The type is tested first, so get is not tried on a text, and 5.0 is refused as well. The
        // range is checked in 64 bits before the value is narrowed: 4294967297 would otherwise
        // become 1.
        if (!count->is_number_integer() || count->get<std::int64_t>() < 0 || count->get<std::int64_t>() > 100000)
            throw AssetError(file, prefix + ".LevelCount", "expected a whole number from 0 to 100000");
        // Not compared with the chapter's boards here. If it says 10 and the chapter has 8,
        // AssetReference_Chapter::Load lists levels 8 and 9 as unavailable.
        entry.LevelCount = count->get<std::int32_t>();
        catalogue.AssetReference_ChapterList.push_back(std::move(entry));
    }
    catalogue.AssetKey = file;
    // Comes last, when the entries and AssetKey are already filled in.
    catalogue.OnCreated();
    return catalogue;
}

GameLevelSettingSO ChapterAssetReader::LoadCatalogue(std::string_view key) { return ParseCatalogue(ReadAsset(key), key); }

// Chapters requested through the asset service use the tolerant load, so one bad board does not
// fail the request; AssetReference_Chapter::Load then logs what UnreadableLevels holds.
void ChapterAssetReader::RegisterLoaders() {
    engine::AssetService::RegisterLoader<Chapter>(
        [](const std::string& key) { return std::make_shared<Chapter>(LoadChapterForPlay(key)); });
}
