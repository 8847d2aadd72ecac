// A reference to a scene as the scene editor stores it: the key it loads by and its asset identifier.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

class SceneReference {
public:
    SceneReference() = default;
    // Implicit, so a scene builder can write `reference = "scenes/game"`.
    SceneReference(std::string key);
    SceneReference(const char* key) : SceneReference(std::string(key)) {}

    // The key the scene is registered and loaded under; empty for no scene.
    const std::string& RuntimeKey() const { return mKey; }
    bool RuntimeKeyIsValid() const { return !mKey.empty(); }
    // 32 lowercase hexadecimal digits, the same for the same key in every run and build: two
    // 64-bit FNV-1a hashes of "scene:" + key (different offset bases). Scenes have no asset file
    // of their own to carry an identifier, so it is derived from the key. Empty for no scene.
    const std::string& AssetGUID() const { return mGuid; }

    static std::string GuidOf(const std::string& key);

private:
    std::string mKey;
    std::string mGuid;
};
