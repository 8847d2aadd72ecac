// The start-up look over the catalogue's entries.
// SPDX-License-Identifier: MIT
#include "flow/ChapterEntryCheck.h"

#include <exception>

#include "engine/AssetPaths.h"
#include "engine/Files.h"
#include "engine/PlatformLog.h"
#include "engine/render/Sprite.h"

namespace {

// Builds one message for each broken reference in the chapter catalogue and sends them to the
// platform log. Faults tests the chapter file, the name key and the icon of an entry
// independently, so one entry can give up to three messages. Warn gets its messages from Faults
// and only forwards them. Neither changes the catalogue.
bool AssetExists(const std::string& key) {
    try {
        return engine::Files::Exists(engine::AssetPaths::Resolve(key));
    } catch (const std::exception&) {
        // A key that throws while being resolved or looked up counts as absent, so one bad key
        // does not end the pass over the remaining entries.
        return false;
    }
}

} // namespace

std::vector<std::string> ChapterEntryCheck::Faults(const GameLevelSettingSO& catalogue,
                                                   const std::function<bool(const std::string&)>& hasName,
                                                   const std::string& locale) {
    std::vector<std::string> faults;
    const std::string& file = catalogue.AssetKey;
    for (std::size_t i = 0; i < catalogue.AssetReference_ChapterList.size(); ++i) {
        const AssetReference_Chapter& entry = catalogue.AssetReference_ChapterList[i];
        // For the second entry this ends in "AssetReference_ChapterList[1].", and each message
        // appends its field name.
        const std::string field = file + ": AssetReference_ChapterList[" + std::to_string(i) + "].";
        if (!AssetExists(entry.AssetReferenceChapter))
            faults.push_back(field + "AssetReferenceChapter: \"" + entry.AssetReferenceChapter +
                             "\" does not exist; its levels cannot be played");
        // The empty key is tested first so that it is reported as missing, not as absent from the
        // table. Without a hasName callback the table test is skipped, since calling an empty
        // std::function throws.
        if (entry.ChapterNameKey.empty())
            faults.push_back(field + "ChapterNameKey: missing; \"" + entry.ShownNameKey() + "\" is shown instead");
        else if (hasName && !hasName(entry.ChapterNameKey))
            faults.push_back(field + "ChapterNameKey: \"" + entry.ChapterNameKey +
                             "\" is not in the LevelWords table (" + locale + "); the key is shown instead");
        // Stays empty when the icon loads; otherwise it holds the reason.
        std::string icon;
        if (entry.ChapterIcon.empty()) {
            icon = "missing";
        } else {
            // Read and checked, not drawn: the same test the menus' load makes.
            try {
                engine::Sprite::LoadOrThrow(entry.ChapterIcon, 0.0f, 16);
            } catch (const std::exception& e) {
                // The loader's own message is kept only if the file exists; otherwise the absence
                // is the reason given.
                icon = AssetExists(entry.ChapterIcon) ? e.what() : "\"" + entry.ChapterIcon + "\" does not exist";
            }
        }
        if (!icon.empty()) faults.push_back(field + "ChapterIcon: " + icon + "; a placeholder icon is shown");
    }
    return faults;
}

void ChapterEntryCheck::Warn(const GameLevelSettingSO& catalogue,
                             const std::function<bool(const std::string&)>& hasName, const std::string& locale) {
    for (const std::string& fault : Faults(catalogue, hasName, locale)) engine::PlatformLog::Warning(fault);
}
