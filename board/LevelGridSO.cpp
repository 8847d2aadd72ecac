// Cell sprites by status, and reading them from a sprite-set asset.
// SPDX-License-Identifier: MIT
#include "board/LevelGridSO.h"

#include "engine/render/SpriteSet.h"

// Supplies the sprites that board cells are drawn with. Load reads a sprite set by its key,
// FromSpriteSet copies the named sprites into fields, and GetSpriteByStatus picks among three of
// those fields.
std::shared_ptr<engine::Sprite> LevelGridSO::GetSpriteByStatus(GridStatus gridStatus) const {
    switch (gridStatus) {
    case GridStatus::Empty: return EmptyImg;
    case GridStatus::Busy: return NormalHasChessImg;
    case GridStatus::Obstacle: return ObstacleImg;
    // Any other status, such as Hide, has no sprite, so callers must expect null.
    default: return nullptr;
    }
}

LevelGridSO LevelGridSO::FromSpriteSet(const engine::SpriteSet& rSpriteSet) {
    LevelGridSO settings;
    // The names must match those in the sprite set exactly.
    settings.NormalHasChessImg = rSpriteSet.Get("NormalHasChessImg");
    settings.EmptyImg = rSpriteSet.Get("EmptyImg");
    settings.ObstacleImg = rSpriteSet.Get("ObstacleImg");
    settings.SelectImg = rSpriteSet.Get("SelectImg");
    settings.CanArriveImg = rSpriteSet.Get("CanArriveImg");
    settings.TipImg = rSpriteSet.Get("TipImg");
    return settings;
}

std::shared_ptr<const LevelGridSO> LevelGridSO::Load(std::string_view key) {
    return std::make_shared<const LevelGridSO>(FromSpriteSet(engine::SpriteSet::Load(key)));
}
