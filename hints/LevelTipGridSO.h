// The sprite set of the replay board's cells (data asset), read from a sprite-set file whose
// entries carry the field names.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>

#include "board/GridStatus.h"
#include "board/TipType.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteSet;
}

class LevelTipGridSO {
public:
    std::shared_ptr<engine::Sprite> NormalHasChessImg; // an ordinary piece
    std::shared_ptr<engine::Sprite> EmptyImg;
    std::shared_ptr<engine::Sprite> ObstacleImg;
    std::shared_ptr<engine::Sprite> TipImg; // a piece the hint points out
    // The step drawn as a move: the hop from the piece's cell to the landing cell (twice as wide
    // as high, both cells on a line at 200 / 256 of its height, 64 / 512 from either end), the
    // ring on the cell the piece left and the badge on the cell jumped over.
    std::shared_ptr<engine::Sprite> MoveImg;
    std::shared_ptr<engine::Sprite> MoveFromImg;
    std::shared_ptr<engine::Sprite> MoveOverImg;

    // Obstacle, Busy (the hint picture for a Tag piece) and Empty have a picture; Hide none.
    std::shared_ptr<engine::Sprite> GetSpriteByStatus(GridStatus gridStatus, TipType tipType) const;

    // Takes the sprites named after the fields; a missing name leaves its field empty.
    static LevelTipGridSO FromSpriteSet(const engine::SpriteSet& rSpriteSet);
    // Loads a sprite-set asset; throws std::runtime_error naming the key on bad data.
    static std::shared_ptr<const LevelTipGridSO> Load(std::string_view key);
};
