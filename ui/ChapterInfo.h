// What the menus read of one catalogue entry: its name key, level count and icon, without loading it.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// A copy made by the game layer from the chapter catalogue, so the views need not know the
// catalogue's own types; the index in the catalogue identifies the entry.
struct ChapterInfo {
    std::string ChapterNameKey; // entry of the chapter's name in the level-words table
    std::int32_t LevelCount = 0;
    std::string ChapterIcon; // asset key of the icon picture
};
