// Reading the proven fewest jumps strictly.
#include "flow/ProvenFewest.h"

#include <nlohmann/json.hpp>

#include "board/AssetError.h"
#include "board/AssetFile.h"
#include "engine/AssetPaths.h"

ProvenFewest ProvenFewest::Parse(std::string_view text, std::string_view source) {
    const std::string file(source);
    const nlohmann::json j = AssetFile::Parse(text, file);
    if (!j.is_object()) throw AssetError(file, "", "expected an object of board keys and jumps");
    ProvenFewest fewest;
    for (const auto& [key, jumps] : j.items()) {
        if (!engine::AssetPaths::IsValidKey(key)) throw AssetError(file, key, "not an asset key");
        if (!jumps.is_number_integer() || jumps.get<long long>() < 1 || jumps.get<long long>() > kMaxJumps)
            throw AssetError(file, key, "expected a whole number of jumps from 1 to " + std::to_string(kMaxJumps));
        fewest.mFewest[key] = jumps.get<int>();
    }
    return fewest;
}

ProvenFewest ProvenFewest::Load(std::string_view key) {
    return Parse(AssetFile::Read(AssetFile::Resolve(key), std::string(key)), key);
}

int ProvenFewest::Of(const std::string& boardKey) const {
    const auto it = mFewest.find(boardKey);
    return it == mFewest.end() ? 0 : it->second;
}
