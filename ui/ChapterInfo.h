// What the menus read of one catalogue entry: its name key, level count and icon, without loading it.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class LocalizationManager;
namespace engine {
class Sprite;
}

// A copy made by the game layer from the chapter catalogue, so the views need not know the
// catalogue's own types; the index in the catalogue identifies the entry.
struct ChapterInfo {
    // Shown for a chapter whose icon is missing or cannot be read.
    static constexpr const char* kPlaceholderIcon = "sprites/chapters/placeholder.svg";

    std::string ChapterNameKey; // entry of the chapter's name in the level-words table
    std::int32_t LevelCount = 0;
    std::string ChapterIcon; // asset key of the icon picture

    // The name in the current language; the key itself when the table has no text for it (a
    // chapter whose name is not written yet is never a blank row). The game logs the missing
    // key once when it starts.
    std::string ShownName(const LocalizationManager* texts) const;
    // The icon, or kPlaceholderIcon when there is none or it cannot be read.
    std::shared_ptr<engine::Sprite> LoadIcon(int rasterSize) const;
    // The same for any icon key.
    static std::shared_ptr<engine::Sprite> LoadIcon(const std::string& key, int rasterSize);
};
