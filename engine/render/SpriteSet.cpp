// Reading sprite-set assets.
// SPDX-License-Identifier: MIT
#include "engine/render/SpriteSet.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/Files.h"
#include "engine/AssetPaths.h"
#include "engine/StrictJson.h"

namespace engine {

// Fills a local set entry by entry, so a bad entry throws and the caller gets no half-filled set.
SpriteSet SpriteSet::Load(std::string_view key) {
    const std::string k(key);
    // Only builds the exception; the callers throw it. An empty entry name leaves out the entry
    // part, for faults of the file as a whole.
    auto fail = [&](const std::string& entry, const std::string& why) -> std::runtime_error {
        return std::runtime_error("sprite set \"" + k + "\"" + (entry.empty() ? "" : ", entry \"" + entry + "\"") + ": " + why);
    };
    nlohmann::json doc;
    try {
        doc = StrictJson::Parse(Files::ReadAllText(AssetPaths::Resolve(key)));
    } catch (const std::exception& e) {
        throw fail("", e.what());
    }
    // The order matters: on a non-const json, operator[] throws for a non-object such as an array
    // and inserts a null for a missing name, so both are ruled out first.
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) throw fail("", "expected an object \"sprites\"");
    SpriteSet set;
    for (auto& [name, value] : doc["sprites"].items()) {
        std::string spriteKey;
        // The same defaults as Sprite::Load, set afresh for each entry so that one entry's
        // settings don't carry over to the next.
        float ppu = 0.0f;
        int raster = 256;
        if (value.is_string()) {
            spriteKey = value.get<std::string>();
        } else if (value.is_object() && value.contains("key") && value["key"].is_string()) {
            spriteKey = value["key"].get<std::string>();
            if (value.contains("pixelsPerUnit")) {
                if (!value["pixelsPerUnit"].is_number()) throw fail(name, "pixelsPerUnit must be a number");
                ppu = value["pixelsPerUnit"].get<float>();
            }
            if (value.contains("rasterSize")) {
                // The type is tested before the value is read; 128 passes, while 128.0 is a float
                // in JSON and is refused.
                if (!value["rasterSize"].is_number_integer() || value["rasterSize"].get<int>() <= 0)
                    throw fail(name, "rasterSize must be a positive whole number");
                raster = value["rasterSize"].get<int>();
            }
        } else {
            throw fail(name, "expected an asset key or an object with \"key\"");
        }
        try {
            // The set's shared pointer keeps the sprite alive, as the cache behind Sprite::Load
            // holds only weak ones.
            set.Set(name, Sprite::Load(spriteKey, ppu, raster));
        } catch (const std::exception& e) {
            throw fail(name, e.what());
        }
    }
    return set;
}

std::shared_ptr<Sprite> SpriteSet::Get(std::string_view name) const {
    auto it = mSprites.find(name);
    return it == mSprites.end() ? nullptr : it->second;
}

} // namespace engine
