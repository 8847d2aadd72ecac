// A named set of sprites read from a JSON asset: {"sprites": {"Name": "sprites/x.svg" or
// {"key": ..., "pixelsPerUnit": ..., "rasterSize": ...}}}. Cell sprite sets are of this form.
// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteSet {
public:
    // Throws std::runtime_error naming the key, the entry and the reason when the set's own file
    // is bad; a picture it lists that cannot be read becomes a placeholder (see Sprite::Load).
    static SpriteSet Load(std::string_view key);

    // The sprite of that name, or nullptr.
    std::shared_ptr<Sprite> Get(std::string_view name) const;
    const std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& All() const { return mSprites; }

    void Set(std::string name, std::shared_ptr<Sprite> sprite) { mSprites[std::move(name)] = std::move(sprite); }

private:
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> mSprites;
};

} // namespace engine
