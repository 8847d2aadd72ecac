// The replay board's cell sprites by status and hint mark.
// SPDX-License-Identifier: MIT
#include "hints/LevelTipGridSO.h"

#include "engine/render/SpriteSet.h"

// Fills the tip board's sprite settings from a named sprite set and picks the sprite for a cell.
// The hint mark counts only for a Busy cell, so an Obstacle marked Tag still gets ObstacleImg.
std::shared_ptr<engine::Sprite> LevelTipGridSO::GetSpriteByStatus(GridStatus gridStatus, TipType tipType) const {
    switch (gridStatus) {
    case GridStatus::Obstacle: return ObstacleImg;
    case GridStatus::Busy: return tipType == TipType::Tag ? TipImg : NormalHasChessImg;
    case GridStatus::Empty: return EmptyImg;
    // Callers must accept null: it comes back here, and also from a field left empty.
    default: return nullptr;
    }
}

LevelTipGridSO LevelTipGridSO::FromSpriteSet(const engine::SpriteSet& rSpriteSet) {
    LevelTipGridSO settings;
    settings.NormalHasChessImg = rSpriteSet.Get("NormalHasChessImg");
    settings.EmptyImg = rSpriteSet.Get("EmptyImg");
    settings.ObstacleImg = rSpriteSet.Get("ObstacleImg");
    settings.TipImg = rSpriteSet.Get("TipImg");
    settings.MoveImg = rSpriteSet.Get("MoveImg");
    settings.MoveFromImg = rSpriteSet.Get("MoveFromImg");
    settings.MoveOverImg = rSpriteSet.Get("MoveOverImg");
    return settings;
}

std::shared_ptr<const LevelTipGridSO> LevelTipGridSO::Load(std::string_view key) {
    // The sprite fields share ownership, so the sprites outlive this temporary set.
    return std::make_shared<const LevelTipGridSO>(FromSpriteSet(engine::SpriteSet::Load(key)));
}
