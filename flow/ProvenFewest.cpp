// Reading the proven fewest jumps strictly.
// SPDX-License-Identifier: MIT
#include "flow/ProvenFewest.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "board/AssetError.h"
#include "board/AssetFile.h"
#include "save/LevelResults.h"

// Reads a JSON object of level names and jumps into a map keyed by level, and answers lookups from
// it. Load resolves and reads the file and passes its text to Parse, which throws at the first bad
// entry, so a partly read table is never returned. Of gives 0 for a missing level, which no stored
// value can equal.
ProvenFewest ProvenFewest::Parse(std::string_view text, std::string_view source) {
    const std::string file(source);
    const nlohmann::json j = AssetFile::Parse(text, file);
    if (!j.is_object()) throw AssetError(file, "", "expected an object of level names and jumps");
    ProvenFewest fewest;
    for (const auto& [name, jumps] : j.items()) {
        Level level;
        try {
            level = Tovrin::Core::LevelResults::ParseName(name);
        } catch (const std::runtime_error& e) {
            throw AssetError(file, name, e.what());
        }
        // The integer test comes first because get would turn 2.5 into 2 instead of refusing it.
        if (!jumps.is_number_integer() || jumps.get<long long>() < 1 || jumps.get<long long>() > kMaxJumps)
            throw AssetError(file, name, "expected a whole number of jumps from 1 to " + std::to_string(kMaxJumps));
        fewest.mFewest[level] = jumps.get<int>();
    }
    return fewest;
}

ProvenFewest ProvenFewest::Load(std::string_view key) {
    return Parse(AssetFile::Read(AssetFile::Resolve(key), std::string(key)), key);
}

int ProvenFewest::Of(Level level) const {
    const auto it = mFewest.find(level);
    return it == mFewest.end() ? 0 : it->second;
}
