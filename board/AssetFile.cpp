// Opening, parsing and following asset files, with errors in the "file: field: reason" form.
// SPDX-License-Identifier: MIT
#include "board/AssetFile.h"

#include <stdexcept>
#include <system_error>

#include "board/AssetReadLog.h"
#include "engine/AssetPaths.h"
#include "engine/FileError.h"

std::filesystem::path AssetFile::Resolve(std::string_view key) {
    try {
        return engine::AssetPaths::Resolve(key);
    } catch (const std::invalid_argument& e) {
        // The key takes the place of the file name, as there is no path to report.
        throw AssetError(std::string(key), "", e.what());
    }
}

std::string AssetFile::Read(const std::filesystem::path& path, const std::string& name, std::size_t maxBytes) {
    // Noted before the read, so a file whose read then fails is in the log too.
    AssetReadLog::Note(name);
    try {
        return engine::Files::ReadAllText(path, maxBytes);
    } catch (const engine::FileError& e) {
        // The error_code form cannot throw over the reason in hand; when the check itself fails,
        // that reason stays.
        std::error_code ec;
        std::string reason = e.Reason();
        if (std::filesystem::is_directory(path, ec)) reason = "is a folder, not a file";
        // The path is added where the name is an asset key, not the path itself.
        throw AssetError(name, "", name == path.string() ? reason : reason + " (" + path.string() + ")");
    }
}

nlohmann::json AssetFile::Parse(std::string_view text, const std::string& name, const engine::StrictJson::Limits& limits) {
    try {
        return engine::StrictJson::Parse(text, limits);
    } catch (const engine::StrictJson::Error& e) {
        throw AssetError(name, e.Field(), e.Reason());
    }
}

void AssetFile::CheckReference(const std::string& key, const std::string& fromFile, const std::string& field) {
    std::filesystem::path path;
    try {
        path = Resolve(key);
    } catch (const AssetError& e) {
        throw ReferredTo(e, fromFile, field);
    }
    // With ec, a path that cannot be checked counts as missing and gets the same refusal.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        throw AssetError(fromFile, field, "refers to " + Quoted(key) + ", which does not exist");
}

AssetError AssetFile::ReferredTo(const AssetError& error, const std::string& fromFile, const std::string& field) {
    // File and field stay those of the inner error; only the reason grows, so each further call
    // appends one more referrer.
    return AssetError(error.File(), error.Field(), error.Reason() + " (referred to by " + fromFile + " " + field + ")");
}

std::string AssetFile::Quoted(std::string_view text) {
    // Dumping as JSON escapes quotes and control characters, and the replace handler swaps invalid
    // UTF-8 for a replacement character where the default would throw.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
