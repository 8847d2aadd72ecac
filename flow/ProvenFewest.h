// The proven fewest jumps of each shipped level, found by the solver when the levels are built
// and read from a file of their own, so the game never searches for them.
// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

// The file is one JSON object from level names (chapter and level counted from 1, as the
// player sees them) to jumps: {"1-1": 1, "1-2": 2, ...}. A level the solver could not prove is
// left out. Named by level, so the level select knows them without reading any chapter.
class ProvenFewest {
public:
    static constexpr const char* kAssetKey = "chapters/fewest.json";
    static constexpr int kMaxJumps = 100000;
    using Level = std::pair<int, int>; // chapter, level, from 0

    // Throws AssetError naming the file, the field and what is wrong.
    static ProvenFewest Parse(std::string_view text, std::string_view source);
    static ProvenFewest Load(std::string_view key = kAssetKey);

    // The proven fewest jumps of the level, or 0 when none is known.
    int Of(Level level) const;
    const std::map<Level, int>& All() const { return mFewest; }

private:
    std::map<Level, int> mFewest;
};
