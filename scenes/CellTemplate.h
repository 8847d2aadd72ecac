// The board cell template: the cell object with its picture, health label, collider, marker
// objects, effect picture and effect clips.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "board/CellExtras.h"
#include "board/LevelGridSO.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationPlayer.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
class Material;
class Sprite;
} // namespace engine

class CellTemplate {
public:
    CellTemplate() = delete;

    // Seconds. The jump completes when the broken or shake clip ends; the leave and arrive
    // clips are shorter so the moved piece has landed by then.
    static constexpr float kBrokenLength = 0.32f;
    static constexpr float kShakeLength = 0.32f;
    static constexpr float kNarrowLength = 0.25f;
    static constexpr float kEnlargeLength = 0.25f;

    // The pictures the effects move: a piece and an obstacle without their board square.
    static constexpr const char* kMovingPieceKey = "sprites/cells/piece_only.svg";
    static constexpr const char* kRockingBlockKey = "sprites/cells/obstacle_only.svg";
    static constexpr const char* kPipKey = "sprites/cells/pip.svg";
    // The cell pictures are 256 pixels across and drawn 1.25 units wide: at the boards' scale of
    // 1.5 and pitch of 2 a cell covers most of its pitch, with a thin seam between cells.
    static constexpr float kCellPixelsPerUnit = 204.8f;
    static constexpr float kCellSize = 256.0f / kCellPixelsPerUnit;
    static constexpr float kHitLength = 0.30f;
    // Under reduced motion each effect is a brief fade in place; the leave and arrive fades
    // again end before the jump completes.
    static constexpr float kReducedLength = 0.16f;
    static constexpr float kReducedMoveLength = 0.12f;

    // What every cell of one template shares, made once: the sprites, the effect material
    // template and the effect clips (a board of thousands of cells keeps one copy of each),
    // and the making of the parts a cell shows only now and then, the first time it shows them.
    struct Shared : CellExtras, std::enable_shared_from_this<Shared> {
        std::shared_ptr<const LevelGridSO> settings;
        std::shared_ptr<const engine::Material> effectMaterial;
        std::shared_ptr<const engine::AnimationPlayer::ClipSet> clips, reducedClips;
        std::shared_ptr<engine::Sprite> movingPiece, rockingBlock, pip;

        engine::GameObject* Make(Extra extra, GridNodeGO& cell) const override;
    };
    // settings nullptr: cells without pictures.
    static std::shared_ptr<const Shared> MakeShared(std::shared_ptr<const LevelGridSO> settings,
                                                    std::shared_ptr<const engine::Material> effectMaterial);

    // A template whose cells draw with these sprites (nullptr: cells without pictures) and
    // share one effect material template and one set of clips.
    static engine::Template Make(std::shared_ptr<const LevelGridSO> settings);

    // Builds one cell under parent (nullptr: a root of the scene being built): the square and its
    // components. Its markers, effect pictures, health label and pips are made by shared when
    // first shown (shared must be held by a shared_ptr, which the cell keeps).
    static engine::GameObject* Build(engine::GameObject* parent, const Shared& shared);

    // The effect material template: the dissolve shader with "_Fade" 1 and "_RandomUV" zero.
    static std::shared_ptr<const engine::Material> MakeEffectMaterial();
    // "gridnode_broken", "gridnode_narrow", "gridnode_enlarge", "gridnode_shake".
    static std::vector<engine::AnimationClip> EffectClips();
    // The same clips as brief fades, with the same names and end events (reduced motion).
    static std::vector<engine::AnimationClip> ReducedEffectClips();
};
