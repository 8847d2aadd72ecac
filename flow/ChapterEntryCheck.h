// Looks over the catalogue's entries when the game starts: an entry whose chapter file, name or
// icon is missing still plays and shows its key or a placeholder icon, and is logged once, as
// one warning naming the file and the field.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "flow/GameLevelSettingSO.h"

class ChapterEntryCheck {
public:
    ChapterEntryCheck() = delete;

    // One line for each fault, in catalogue order: "FILE: FIELD: reason; what the game does".
    // hasName tells whether the level-words table of the current language holds a key; locale
    // names that table in the lines.
    static std::vector<std::string> Faults(const GameLevelSettingSO& catalogue,
                                           const std::function<bool(const std::string&)>& hasName,
                                           const std::string& locale);
    // The same, each written to the platform log as a warning.
    static void Warn(const GameLevelSettingSO& catalogue, const std::function<bool(const std::string&)>& hasName,
                     const std::string& locale);
};
