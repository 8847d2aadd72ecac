// The sprite set of board cells (data asset), read from a sprite-set file whose entries carry
// the field names.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>

#include "board/GridStatus.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteSet;
}

class LevelGridSO {
public:
    // 棋子状态
    std::shared_ptr<engine::Sprite> NormalHasChessImg; // a cell holding a piece
    std::shared_ptr<engine::Sprite> EmptyImg;          // an empty cell; also the square under effects
    std::shared_ptr<engine::Sprite> ObstacleImg;
    // 选中状态 (pictures of the marker objects; no operation reads them)
    std::shared_ptr<engine::Sprite> SelectImg;
    std::shared_ptr<engine::Sprite> CanArriveImg;
    // 提示标记点
    std::shared_ptr<engine::Sprite> TipImg;

    const std::shared_ptr<engine::Sprite>& TipImage() const { return TipImg; }

    // Empty, Busy and Obstacle have a picture; any other status none.
    std::shared_ptr<engine::Sprite> GetSpriteByStatus(GridStatus gridStatus) const;

    // Takes the sprites named after the fields; a missing name leaves its field empty.
    static LevelGridSO FromSpriteSet(const engine::SpriteSet& rSpriteSet);
    // Loads a sprite-set asset; throws std::runtime_error naming the key on bad data.
    static std::shared_ptr<const LevelGridSO> Load(std::string_view key);
};
