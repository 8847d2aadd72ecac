// The rules every asset reader (boards, chapters, catalogue) opens, parses and follows files by:
// one AssetError naming the file, the field and the reason for each refusal.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "board/AssetError.h"
#include "engine/Files.h"
#include "engine/StrictJson.h"

class AssetFile {
public:
    // The file of an asset key; a key that is invalid or leads out of the assets folder is
    // refused under its own name.
    static std::filesystem::path Resolve(std::string_view key);

    // The whole text of a regular file of at most maxBytes; name is the file in errors.
    static std::string Read(const std::filesystem::path& path, const std::string& name,
                            std::size_t maxBytes = engine::Files::kMaxReadBytes);

    // The document by engine::StrictJson; its refusals become AssetError(name, field, reason).
    static nlohmann::json Parse(std::string_view text, const std::string& name,
                                const engine::StrictJson::Limits& limits = engine::StrictJson::kDefaultLimits);

    // Refuses, under the referring file and field, a reference to an asset that does not exist.
    static void CheckReference(const std::string& key, const std::string& fromFile, const std::string& field);

    // The referenced file's own error, with the file and field that referred to it added.
    static AssetError ReferredTo(const AssetError& error, const std::string& fromFile, const std::string& field);

    // The key as quoted text for messages.
    static std::string Quoted(std::string_view text);
};
