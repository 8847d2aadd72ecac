// The proven fewest jumps of each shipped level, found by the solver when the levels are built
// and read from a file of their own, so the game never searches for them.
#pragma once

#include <map>
#include <string>
#include <string_view>

// The file is one JSON object from board asset keys to jumps:
// {"boards/c1/level01.json": 3, ...}. A level the solver could not prove is left out.
class ProvenFewest {
public:
    static constexpr const char* kAssetKey = "chapters/fewest.json";
    static constexpr int kMaxJumps = 100000;

    // Throws AssetError naming the file, the field and what is wrong.
    static ProvenFewest Parse(std::string_view text, std::string_view source);
    static ProvenFewest Load(std::string_view key = kAssetKey);

    // The proven fewest jumps of the board, or 0 when none is known.
    int Of(const std::string& boardKey) const;
    const std::map<std::string, int>& All() const { return mFewest; }

private:
    std::map<std::string, int> mFewest;
};
